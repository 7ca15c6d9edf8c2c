#include "logic/templates.h"

#include "logic/editortext.h"
#include "logic/filewriting.h"

namespace {
constexpr char kEndOfText = '\x1a';
}  // namespace

os2::WriteResult saveTemplate(const std::string& fileName, const std::string& editorText) {
    if (editorText.empty()) return {};
    // The writer puts a CR before every LF itself.
    return writeUserFile(fileName, withLineFeeds(editorText) + kEndOfText);
}

std::string missingTemplateMessage(const std::string& fileName) {
    return fileName + " not found, put it in the same dir";
}
