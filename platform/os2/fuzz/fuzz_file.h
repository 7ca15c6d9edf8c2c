// Puts a fuzzer's input into a file the parsers can open.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

inline std::string fuzzInputFile(const uint8_t* data, size_t size) {
    static const std::string path = "/tmp/kvfuzz." + std::to_string(::getpid());
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    return path;
}
