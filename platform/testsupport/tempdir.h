// Test helpers: a private scratch directory, file contents, environment overrides.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace testsupport {

// A fresh directory under the system's temporary directory, removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

std::string readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, const std::string& bytes);
// Writes an executable shell script: "#!/bin/sh" and the body.
void writeScript(const std::filesystem::path& path, const std::string& body);
// Whether the path exists within 30 seconds (a busy machine may take that long to start a program);
// ends as soon as it does.
bool waitUntilExists(const std::filesystem::path& path);
// The file's contents once it exists, or "" when it does not within those 30 seconds. A program
// that writes it must write it whole before it appears (write another name, then rename), so that
// a file seen is complete.
std::string waitForFile(const std::filesystem::path& path);

// Sets (or, with nullopt, unsets) an environment variable for the lifetime of the object.
class ScopedEnv {
public:
    ScopedEnv(std::string name, const std::optional<std::string>& value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};

}  // namespace testsupport
