// Start-up to the first mapped window: kvfront (templates, profile entry and TEMP in place, so
// no message comes first) against a bare FLTK window of the same size, alternating in one run.
// Prints each program's median time, the median ratio and the peak memory (largest resident
// size) of each.
#include "os2/profile.h"
#include "tempdir.h"
#include "xsession.h"

#include <X11/Xlib.h>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

// Handed to posix_spawn so each child inherits the USER_INI and TEMP values that main sets.
extern char** environ;

namespace {

constexpr int kDefaultRounds = 15;
// Twenty seconds; if no window maps by then, waitForMap returns false and timeStart ends the whole
// bench.
constexpr int kMapTimeoutMs = 20000;

// One start: the time from just before the spawn to the first MapNotify, and the child's peak
// resident size as wait4 reports it.
struct Run {
    double milliseconds = 0;
    long peakKilobytes = 0;
};

// Waits for a window to be mapped on the root; false after the timeout.
bool waitForMap(Display* display) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kMapTimeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
        // Drains every queued event, then waits up to 5 ms on the connection's socket so the loop
        // does not spin; the first MapNotify from any client counts.
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify) return true;
        }
        pollfd readable{ConnectionNumber(display), POLLIN, 0};
        poll(&readable, 1, 5);
    }
    return false;
}

Run timeStart(Display* display, const std::string& program, const std::filesystem::path& folder) {
    // Discarding the queue drops a MapNotify left from the previous program, which would otherwise
    // end this wait at once.
    XSync(display, True);  // forget earlier events
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child starts in the work folder that holds the copied templates and the profile.
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    pid_t pid = 0;
    const auto started = std::chrono::steady_clock::now();
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ) != 0) {
        std::fprintf(stderr, "cannot start %s\n", program.c_str());
        std::exit(1);
    }
    posix_spawn_file_actions_destroy(&actions);
    const bool mapped = waitForMap(display);
    const auto shown = std::chrono::steady_clock::now();
    // The window has been seen, so the program is stopped; wait4 reaps it and fills in its
    // resource usage, ru_maxrss included.
    kill(pid, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    // Checked only after the child is reaped, so no program is left running when the bench exits.
    if (!mapped) {
        std::fprintf(stderr, "%s showed no window\n", program.c_str());
        std::exit(1);
    }
    return {std::chrono::duration<double, std::milli>(shown - started).count(), usage.ru_maxrss};
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    // An even count averages the two middle values: {4, 1, 3, 2} sorts to 1 2 3 4 and gives (2 +
    // 3) / 2 = 2.5. Rounds is at least 1, so the vector is never empty.
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    // A non-numeric argument makes atoi return 0, which max raises to one round.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : kDefaultRounds;
    if (const std::string problem = XServer::ensure(); !problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return 1;
    }
    testsupport::TempDir work;
    for (const char* name : {"bat.def", "cmd.def", "conf.def"})
        std::filesystem::copy_file(std::filesystem::path(KV_TEMPLATE_DIR) / name, work / name);
    os2::ProfileFile(work / "user.ini").write("Kavrun", "Location", "/opt/kv");
    setenv("USER_INI", (work / "user.ini").c_str(), 1);
    setenv("TEMP", "/tmp", 1);

    Display* display = XOpenDisplay(nullptr);
    // SubstructureNotifyMask on the root delivers MapNotify when any client maps a top-level
    // window.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    const std::string kvfront = std::string(KV_BIN_DIR) + "/kvfront";
    const std::string bare = std::string(KV_BIN_DIR) + "/kvfront_bare_window";
    std::vector<double> kvfrontTimes, bareTimes, ratios;
    long kvfrontPeak = 0, barePeak = 0;
    for (int round = 0; round < rounds; ++round) {
        // Both programs start in turn within each round, so a slow stretch of the machine affects
        // both.
        const Run front = timeStart(display, kvfront, work.path());
        const Run yardstick = timeStart(display, bare, work.path());
        kvfrontTimes.push_back(front.milliseconds);
        bareTimes.push_back(yardstick.milliseconds);
        // Per-round ratios give a median ratio, which can differ from the ratio of the two
        // medians.
        ratios.push_back(front.milliseconds / yardstick.milliseconds);
        kvfrontPeak = std::max(kvfrontPeak, front.peakKilobytes);
        barePeak = std::max(barePeak, yardstick.peakKilobytes);
    }
    XCloseDisplay(display);
    std::printf("rounds %d\n", rounds);
    std::printf("kvfront      median %.1f ms  peak memory %ld KiB\n", median(kvfrontTimes), kvfrontPeak);
    std::printf("bare window  median %.1f ms  peak memory %ld KiB\n", median(bareTimes), barePeak);
    std::printf("median ratio %.2f\n", median(ratios));
    return 0;
}
