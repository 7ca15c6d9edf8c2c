// A file opened for reading only when it is a regular file. Opening never waits (on a FIFO without
// a writer, on a device), and a folder, FIFO or device is refused: every file the programs read
// opens through here.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <sys/types.h>

namespace os2 {

// The error of a path that names something other than a regular file.
inline constexpr int kNotRegularFile = -1;

class RegularFile {
public:
    explicit RegularFile(const std::filesystem::path& path);
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    int descriptor() const { return fd_; }
    std::uintmax_t size() const { return size_; }  // bytes, when it was opened
    mode_t mode() const { return mode_; }
    // Why the file did not open: an errno value, kNotRegularFile, or 0.
    int error() const { return error_; }
    // Up to `size` bytes from the current offset, or from `offset` (the current one stays);
    // 0 at the end, -1 on an error (errno tells). An interrupted read is retried.
    ssize_t read(char* into, std::size_t size);
    ssize_t readAt(char* into, std::size_t size, std::uintmax_t offset);

private:
    int fd_ = -1;
    std::uintmax_t size_ = 0;
    mode_t mode_ = 0;
    int error_ = 0;
};

// Appends the bytes from the descriptor's offset to its end. False on a read error, the bytes
// read until then appended; an interrupted read is retried.
bool readWhole(int fd, std::string& bytes);

}  // namespace os2
