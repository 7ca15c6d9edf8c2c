#include <iostream>

#include "loader.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    return kvldr::runLoader(arguments, std::cout, std::cerr);
}
