#include "dialogue.h"

#include <filesystem>

namespace {

constexpr const char* kOverwrite = "Overwrite existing file?";

// Anything under the name counts, a link to nothing too: saving through it creates its target.
bool isThere(const std::string& path) {
    std::error_code error;
    return std::filesystem::symlink_status(path, error).type() != std::filesystem::file_type::not_found;
}

}  // namespace

std::string fileFailure(const std::string& heading, const std::string& file, const std::string& reason) {
    return heading + "\n" + file + ": " + reason;
}

bool confirmOverwrite(const std::vector<std::string>& paths, Dialogue& dialogue) {
    std::string question = kOverwrite;
    for (const std::string& path : paths)
        if (isThere(path)) question += "\n" + path;
    return question != kOverwrite && !dialogue.confirm(question);
}
