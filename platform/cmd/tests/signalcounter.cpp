// signal_counter FILE [SIGNAL...]: a program to send signals to. It counts how often the handlers
// of the signals named by number run (the others keep their actions), writes its parent's process
// id to FILE.started once ready, and after a second writes the count to FILE and exits 0. Each
// file appears whole: it is written under another name and renamed.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

constexpr auto kRunTime = std::chrono::seconds(1);

volatile std::sig_atomic_t gCount = 0;

extern "C" void count(int) { gCount = gCount + 1; }

void writeWhole(const std::string& path, const std::string& text) {
    const std::string part = path + ".part";
    std::ofstream(part) << text;
    std::rename(part.c_str(), path.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    for (int i = 2; i < argc; ++i) {
        struct sigaction action {};
        action.sa_handler = count;
        sigaction(std::atoi(argv[i]), &action, nullptr);
    }
    writeWhole(std::string(argv[1]) + ".started", std::to_string(::getppid()) + "\n");
    const auto end = std::chrono::steady_clock::now() + kRunTime;
    while (std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    writeWhole(argv[1], std::to_string(gCount) + "\n");
    return 0;
}
