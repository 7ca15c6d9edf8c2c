#include <csignal>
#include <exception>
#include <iostream>

#include "loader.h"
#include "os2/standardfiles.h"

int main(int argc, char** argv) {
    os2::fillClosedStandardDescriptors();
    // A file-size limit then fails the write (EFBIG) and the run cleans up as after any failure.
    std::signal(SIGXFSZ, SIG_IGN);
    try {
        std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
        return kvldr::runLoader(arguments, std::cout, std::cerr);
    } catch (const std::exception& e) {
        std::cerr << "kvldr: " << e.what() << '\n';
        return kvldr::Failed;
    }
}
