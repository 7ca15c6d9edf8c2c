#include "logic/templates.h"

#include "logic/editortext.h"
#include "logic/filewriting.h"

namespace {
constexpr char kEndOfText = '\x1a';
}  // namespace

TemplateSave saveTemplate(const std::string& fileName, const std::string& editorText) {
    if (editorText.empty()) return TemplateSave::nothingToWrite;
    // The writer puts a CR before every LF itself.
    const bool saved = writeUserFile(fileName, withLineFeeds(editorText) + kEndOfText);
    return saved ? TemplateSave::written : TemplateSave::failed;
}

std::string missingTemplateMessage(const std::string& fileName) {
    return fileName + " not found, put it in the same dir";
}
