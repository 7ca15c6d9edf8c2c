// go_waiter [PROGRAM ARGUMENTS...]: a program that runs until told. It says "waiting", waits
// without touching the terminal until a file "go" appears in its folder, then runs PROGRAM in its
// place, if given. A shell script would fork a sleep for each look, and a shell that forks by
// vfork cannot stop while its child is stopped before the exec: Ctrl-Z would then not stop it.
#include <chrono>
#include <filesystem>
#include <iostream>
#include <thread>
#include <unistd.h>

namespace {

constexpr auto kLookEvery = std::chrono::milliseconds(50);

}  // namespace

int main(int argc, char** argv) {
    std::cout << "waiting" << std::endl;
    while (!std::filesystem::exists("go")) std::this_thread::sleep_for(kLookEvery);
    if (argc < 2) return 0;
    ::execvp(argv[1], argv + 1);
    return 127;
}
