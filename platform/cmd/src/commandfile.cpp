#include "commandfile.h"

#include <fstream>
#include <iterator>

namespace cmd {

namespace {

constexpr char kCtrlZ = '\x1A';

bool isFile(const std::filesystem::path& path) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(path, ignored);
}

}  // namespace

std::optional<std::filesystem::path> resolveCommandFile(const std::string& name) {
    for (const std::string& candidate : {name, name + ".cmd"}) {
        if (!name.empty() && isFile(candidate)) return std::filesystem::absolute(candidate);
    }
    return std::nullopt;
}

std::optional<std::string> readCommandFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes(std::istreambuf_iterator<char>(in), {});
    if (!bytes.empty() && bytes.back() == kCtrlZ) bytes.pop_back();
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
        text += bytes[i];
    }
    return text;
}

}  // namespace cmd
