// Files for fuzz targets whose code reads or writes files. They live in one private folder per
// process, made in the temporary directory on first use and removed at exit.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fuzzsupport {

inline const std::filesystem::path& scratchDirectory() {
    static const std::filesystem::path directory = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "kvfuzz.XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        return std::filesystem::path(pattern);
    }();
    static const bool removedAtExit = std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(scratchDirectory(), ignored);
    }) == 0;
    (void)removedAtExit;
    return directory;
}

inline std::string scratchPath(const std::string& name) { return (scratchDirectory() / name).string(); }

// The input's bytes in a file of the scratch folder; aborts when they cannot be written, since
// the run would test nothing.
inline std::string writeInput(const uint8_t* data, size_t size) {
    const std::string path = scratchPath("input");
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    const bool written = std::fwrite(data, 1, size, f) == size;
    if (std::fclose(f) != 0 || !written) std::abort();
    return path;
}

}  // namespace fuzzsupport
