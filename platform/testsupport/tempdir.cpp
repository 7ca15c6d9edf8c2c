/*
 * Implements the test helpers: a mkdtemp scratch directory removed recursively on destruction,
 * binary whole-file reads and writes, executable scripts, polling for a file to appear, and an
 * environment override undone on destruction.
 */
#include "tempdir.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

namespace testsupport {

namespace {

constexpr auto kReadyLimit = std::chrono::seconds(30);
constexpr auto kPoll = std::chrono::milliseconds(10);

}  // namespace

TempDir::TempDir() {
    // mkdtemp fills in the six X's in place, so the string's own buffer is passed.
    std::string pattern = (std::filesystem::temp_directory_path() / "kvtest.XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    // Errors are swallowed here, since a destructor must not throw.
    std::filesystem::remove_all(path_, ignored);
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as an empty string.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    // Checked after the write, so a failed open and a failed write both throw.
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

void writeScript(const std::filesystem::path& path, const std::string& body) {
    writeFile(path, "#!/bin/sh\n" + body);
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

bool waitUntilExists(const std::filesystem::path& path) {
    const auto end = std::chrono::steady_clock::now() + kReadyLimit;
    while (!std::filesystem::exists(path)) {
        if (std::chrono::steady_clock::now() > end) return false;
        // Polls every 10 ms until 30 seconds have passed.
        std::this_thread::sleep_for(kPoll);
    }
    return true;
}

std::string waitForFile(const std::filesystem::path& path) {
    return waitUntilExists(path) ? readFile(path) : std::string();
}

ScopedEnv::ScopedEnv(std::string name, const std::optional<std::string>& value) : name_(std::move(name)) {
    // Saves the old value before changing it, so the destructor can restore it or unset a variable
    // that was absent.
    if (const char* old = std::getenv(name_.c_str())) old_ = old;
    if (value)
        ::setenv(name_.c_str(), value->c_str(), 1);
    else
        ::unsetenv(name_.c_str());
}

ScopedEnv::~ScopedEnv() {
    if (old_)
        ::setenv(name_.c_str(), old_->c_str(), 1);
    else
        ::unsetenv(name_.c_str());
}

}  // namespace testsupport
