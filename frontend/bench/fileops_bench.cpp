// Not a test: load and save of command files through the headless front end (the frame's members,
// so the editors' line operations and the parses are included).
// Usage: kvfront_fileops_bench [lines...]   load and save of command files of that many lines
//                                           (default: 1000 10000); medians and peak memory
//        kvfront_fileops_bench empty MB...  load of a command file and of a settings file whose
//                                           autoexec is MB megabytes of empty lines, then the
//                                           same into bare editors without the parses ("texts")
//        kvfront_fileops_bench nomarker MB  load of a text file of MB megabytes without a marker
// Each load of the last two runs in a child process of its own, so its peak memory is its own.
#include "bareeditor.h"
#include "frontfixture.h"
#include "logic/filework.h"
#include "ocl/multilineedit.h"
#include "testdialogue.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kRounds = 7;
constexpr double kMiB = 1 << 20;
const std::string kHead =
    "/* Game */\r\nparse source . . f\r\n'kvldr \"'f'\"'\r\nexit\r\nKAVRUN_CONF /*\r\n#\r\n"
    "[sdl]\r\nfullscreen=false\r\n[cpu]\r\ncycles=3000\r\n[autoexec]\r\n#\r\n"
    "# mount section\r\nmount c \"/\"\r\n# end mount\r\n# program section\r\n# end program\r\n";

std::string commandFile(std::size_t lines) {
    std::string text = kHead;
    for (std::size_t i = 17; i + 1 < lines; ++i)
        text += "echo line " + std::to_string(i) + " of the start-up\r\n";
    return text + "#end */\r\n";
}

template <class Step>
double milliseconds(Step step) {
    const auto start = std::chrono::steady_clock::now();
    step();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

template <class Step>
double medianMilliseconds(Step step) {
    std::vector<double> times;
    for (int i = 0; i < kRounds; ++i) times.push_back(milliseconds(step));
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The process's peak resident memory (its own, in a child: not the parent's before the fork).
long peakKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with("VmHWM:")) return std::stol(line.substr(6));
    return 0;
}

void loadAndSave(FrontEnd& front, const std::vector<std::size_t>& sizes) {
    for (std::size_t lines : sizes) {
        const auto source = front.work() / ("source" + std::to_string(lines) + ".cmd");
        const auto target = front.work() / ("target" + std::to_string(lines) + ".cmd");
        std::ofstream(source, std::ios::binary) << commandFile(lines);
        const double load = medianMilliseconds([&] { front.frame().loadCommandFile(source.string()); });
        const double save = medianMilliseconds([&] {
            std::filesystem::remove(target);
            front.frame().saveCommandFile(target.string());
        });
        const bool same = std::filesystem::file_size(target) == std::filesystem::file_size(source);
        std::printf("%6zu lines: load %8.2f ms, save %8.2f ms (median of %d)%s\n", lines, load, save, kRounds,
                    same ? "" : ", NOT saved whole");
    }
    std::printf("peak memory: %ld KiB, messages: %zu\n", peakKiB(), front.messageTexts().size());
}

// Writes the head (when given), `size` bytes of the repeated filler, then the tail.
void writeFile(const std::filesystem::path& path, const std::string& head, const std::string& filler,
               std::size_t size, const std::string& tail) {
    std::string block;
    while (block.size() < (1u << 20)) block += filler;
    std::ofstream out(path, std::ios::binary);
    out << head;
    for (std::size_t written = 0; written < size; written += block.size())
        out.write(block.data(), static_cast<std::streamsize>(std::min(block.size(), size - written)));
    out << tail;
}

// One load in a child of its own: its time, the child's peak memory and the messages it showed.
template <class Load>
void measureLoad(FrontEnd& front, const char* what, const std::filesystem::path& file, Load load) {
    std::fflush(stdout);
    const pid_t child = ::fork();
    if (child == 0) {
        const long before = peakKiB();
        const double time = milliseconds([&] { load(file.string()); });
        const double size = static_cast<double>(std::filesystem::file_size(file)) / kMiB;
        const auto messages = front.messageTexts();
        std::printf("%-14s %8.1f MiB: %9.1f ms (%6.1f ms/MiB), peak %8ld KiB (%.2fx the file; %ld before), "
                    "%s\n", what, size, time, time / size, peakKiB(), peakKiB() / 1024.0 / size, before,
                    messages.empty() ? "no message" : messages.back().c_str());
        std::fflush(stdout);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
}

auto loadCommand(FrontEnd& front) {
    return [&front](const std::string& path) { front.frame().loadCommandFile(path); };
}

auto loadSettings(FrontEnd& front) {
    return [&front](const std::string& path) { front.frame().loadConfFile(path); };
}

// The reading and the filling of the editors alone, without the parses that follow a load.
auto loadTextsOnly(bool command) {
    return [command](const std::string& path) {
        BareEditor header, settings, autoexec;
        std::string afterEndLine;
        ScriptedDialogue dialogue;
        const EditorTexts texts{header.lines(), settings.lines(), autoexec.lines(), afterEndLine};
        if (command) ::loadCommandFile(path, texts, dialogue);
        else ::loadSettingsFile(path, texts, dialogue);
    };
}

void loadEmptyLines(FrontEnd& front, std::size_t megabytes) {
    const auto command = front.work() / "empty.cmd";
    const auto settings = front.work() / "empty.conf";
    const std::size_t size = megabytes << 20;
    writeFile(command, kHead, "\r\n", size, "#end */\r\n");
    writeFile(settings, kHead.substr(kHead.find("[sdl]")), "\r\n", size, "");
    measureLoad(front, "command file", command, loadCommand(front));
    measureLoad(front, "settings file", settings, loadSettings(front));
    measureLoad(front, "command texts", command, loadTextsOnly(true));
    measureLoad(front, "settings texts", settings, loadTextsOnly(false));
    std::filesystem::remove(command);
    std::filesystem::remove(settings);
}

void loadWithoutMarker(FrontEnd& front, std::size_t megabytes) {
    const auto file = front.work() / "plain.txt";
    writeFile(file, "", "echo a line of a long text without the marker\r\n", megabytes << 20, "");
    measureLoad(front, "command file", file, loadCommand(front));
    measureLoad(front, "settings file", file, loadSettings(front));
    std::filesystem::remove(file);
}

std::vector<std::size_t> numbers(int argc, char** argv, int first) {
    std::vector<std::size_t> values;
    for (int i = first; i < argc; ++i) values.push_back(std::stoul(argv[i]));
    return values;
}

}  // namespace

int main(int argc, char** argv) {
    FrontEnd front({.location = "/opt/kv"});
    front.start();
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "empty") {
        for (std::size_t megabytes : numbers(argc, argv, 2)) loadEmptyLines(front, megabytes);
    } else if (mode == "nomarker") {
        for (std::size_t megabytes : numbers(argc, argv, 2)) loadWithoutMarker(front, megabytes);
    } else {
        std::vector<std::size_t> sizes = numbers(argc, argv, 1);
        if (sizes.empty()) sizes = {1000, 10000};
        loadAndSave(front, sizes);
    }
    return 0;
}
