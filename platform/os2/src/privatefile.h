// A new private file (mode 0600) beside a target, renamed over the target on commit(): a link or a
// file planted under the target's name is replaced, never written through, and a half-written file
// never appears under that name.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace os2 {

class PrivateFile {
public:
    explicit PrivateFile(const std::filesystem::path& target);
    ~PrivateFile();  // drops the private file unless committed
    PrivateFile(const PrivateFile&) = delete;
    PrivateFile& operator=(const PrivateFile&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    int descriptor() const { return fd_; }
    // A failed write is remembered: commit() then fails.
    void write(std::string_view bytes);
    void setMode(mode_t mode);
    // Closes and renames into place; false on any write, close or rename error.
    bool commit();
    // Why creating, writing or committing failed: an errno value, or 0.
    int error() const { return error_; }
    // The private file while it is open.
    const std::string& temporaryPath() const { return temporaryName_; }

private:
    void fail();  // keeps the first errno

    std::filesystem::path target_;
    std::string temporaryName_;
    int fd_ = -1;
    bool failed_ = false;
    int error_ = 0;
};

}  // namespace os2
