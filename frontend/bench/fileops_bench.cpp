// Not a test: load and save of command files of a given number of lines through the headless
// front end (the frame's members, so the editors' line operations and the parses are included).
// Usage: kvfront_fileops_bench [lines...]   (default: 1000 10000); prints medians and peak memory.
#include "frontfixture.h"
#include "ocl/multilineedit.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

constexpr int kRounds = 7;

std::string commandFile(std::size_t lines) {
    std::string text =
        "/* Game */\r\nparse source . . f\r\n'kvldr \"'f'\"'\r\nexit\r\nKAVRUN_CONF /*\r\n#\r\n"
        "[sdl]\r\nfullscreen=false\r\n[cpu]\r\ncycles=3000\r\n[autoexec]\r\n#\r\n"
        "# mount section\r\nmount c \"/\"\r\n# end mount\r\n# program section\r\n# end program\r\n";
    for (std::size_t i = 17; i + 1 < lines; ++i)
        text += "echo line " + std::to_string(i) + " of the start-up\r\n";
    return text + "#end */\r\n";
}

template <class Step>
double medianMilliseconds(Step step) {
    std::vector<double> times;
    for (int i = 0; i < kRounds; ++i) {
        const auto start = std::chrono::steady_clock::now();
        step();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::size_t> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(std::stoul(argv[i]));
    if (sizes.empty()) sizes = {1000, 10000};
    FrontEnd front({.location = "/opt/kv"});
    front.start();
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
    rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    std::printf("peak memory: %ld KiB, messages: %zu\n", usage.ru_maxrss, front.messageTexts().size());
    return 0;
}
