/*
 * Checks os2::startWatchedProgram, which runs a program and reports its output in pieces and then
 * its end status through the two callbacks of a ProgramWatch. Reports collects both under one
 * mutex and wakes the test's thread through a condition variable. A shared_ptr captured by both
 * callbacks keeps Reports alive after the test returns. The tests cover status ordering, a
 * background child writing past the end, and refused starts.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "os2/watchedstart.h"
#include "tempdir.h"

using testsupport::TempDir;
using testsupport::waitForFile;
using testsupport::writeFile;
using testsupport::writeScript;

namespace {

// Every wait gives up after 20 seconds, so a report that never comes fails the test instead of
// hanging it.
constexpr std::chrono::seconds kPatience(20);

// What the watching thread reported, for the test's thread. Shared with the thread, which may
// outlive the test while programs left behind still write.
class Reports {
public:
    // Each callback holds its own copy of the shared_ptr, keeping the Reports alive while either
    // callback exists.
    static os2::ProgramWatch watchInto(const std::shared_ptr<Reports>& reports) {
        return {[reports](std::string_view piece) { reports->addOutput(piece); },
                [reports](int status) { reports->end(status); }};
    }
    // The status and the output read before it, once the end was reported.
    std::optional<std::pair<int, std::string>> waitForEnd() {
        std::unique_lock lock(lock_);
        // The predicate is checked again on every wakeup, so this fails only when 20 seconds pass
        // with no status.
        if (!changed_.wait_for(lock, kPatience, [this] { return status_.has_value(); })) return std::nullopt;
        // Returns outputAtEnd_, not output_, so output from programs left behind cannot change
        // what the end saw.
        return std::pair(*status_, outputAtEnd_);
    }
    bool waitForOutputBytes(std::size_t bytes) {
        std::unique_lock lock(lock_);
        return changed_.wait_for(lock, kPatience, [&] { return output_.size() >= bytes; });
    }

private:
    void addOutput(std::string_view piece) {
        const std::lock_guard lock(lock_);
        output_ += piece;
        changed_.notify_all();
    }
    void end(int status) {
        const std::lock_guard lock(lock_);
        status_ = status;
        // Taken under the same lock as the status, so waitForEnd always pairs a status with
        // exactly the output that came before it.
        outputAtEnd_ = output_;
        changed_.notify_all();
    }

    std::mutex lock_;
    std::condition_variable changed_;
    std::string output_, outputAtEnd_;
    std::optional<int> status_;
};

// nullptr when the start is refused. The program gets no arguments and no working folder.
std::shared_ptr<Reports> startScript(const std::filesystem::path& script) {
    auto reports = std::make_shared<Reports>();
    if (!os2::startWatchedProgram(script.string(), {}, {}, Reports::watchInto(reports))) return nullptr;
    return reports;
}

}  // namespace

// Output and status are compared exactly, and stdout and stderr both arrive in the one stream. A
// program ended by signal 15 reports 128 + 15 = 143. The 200000-byte case outruns a pipe's buffer,
// so the watcher must read while the program still runs.
TEST(StartWatchedProgram, ReportsTheStatusAfterAllItWroteBefore) {
    const std::string morethanAPipeHolds(200000, 'x');
    const struct { const char* name; std::string script; int status; std::string output; } cases[] = {
        {"both outputs, then a status", "echo out; echo err >&2; exit 3", 3, "out\nerr\n"},
        {"ended by a signal", "echo last; kill -TERM $$", 128 + 15, "last\n"},
        {"more than a pipe holds", "head -c 200000 /dev/zero | tr '\\0' x", 0, morethanAPipeHolds},
    };
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeScript(dir / "script", c.script + "\n");
        const auto reports = startScript(dir / "script");
        ASSERT_TRUE(reports);
        const auto end = reports->waitForEnd();
        ASSERT_TRUE(end);
        EXPECT_EQ(end->first, c.status);
        EXPECT_EQ(end->second, c.output);
    }
}

// A program it started keeps the pipe: it may write far more than a pipe holds after the end was
// told, and is neither blocked nor ended by a closed pipe.
TEST(StartWatchedProgram, AProgramLeftBehindWritesOnAfterTheEnd) {
    TempDir dir;
    const std::size_t written = 20'000'000;
    // A background subshell waits for the go file, then writes 20000000 zero bytes to the
    // inherited output. It records "wrote" or head's exit status through a rename. The script
    // itself exits 0 at once.
    writeScript(dir / "script",
                "(while [ ! -e '" + (dir / "go").string() + "' ]; do sleep 0.05; done\n"
                " if head -c " + std::to_string(written) + " /dev/zero; then r=wrote; else r=$?; fi\n"
                " echo $r > '" + (dir / "result.part").string() + "'\n"
                " mv '" + (dir / "result.part").string() + "' '" + (dir / "result").string() + "')"
                " &\nexit 0\n");
    const auto reports = startScript(dir / "script");
    ASSERT_TRUE(reports);
    const auto end = reports->waitForEnd();
    ASSERT_TRUE(end);
    EXPECT_EQ(end->first, 0);
    // The subshell starts writing only after the end is reported.
    writeFile(dir / "go", "");
    EXPECT_EQ(waitForFile(dir / "result"), "wrote\n");
    // Output still flows to the watcher after the end: all 20000000 bytes must arrive.
    EXPECT_TRUE(reports->waitForOutputBytes(written));
}

// A missing program file and a missing working folder both show as false with errno ENOENT.
TEST(StartWatchedProgram, AStartTheSystemRefusesSaysWhy) {
    TempDir dir;
    writeScript(dir / "ok", "");
    const struct { const char* name; std::string program; std::filesystem::path workingDir; } cases[] = {
        {"no such program", (dir / "none").string(), {}},
        {"no such folder", (dir / "ok").string(), dir / "no such dir"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared first, so an ENOENT left over from earlier cannot pass the check.
        errno = 0;
        const auto reports = std::make_shared<Reports>();
        EXPECT_FALSE(os2::startWatchedProgram(c.program, {}, c.workingDir, Reports::watchInto(reports)));
        EXPECT_EQ(errno, ENOENT);
    }
}
