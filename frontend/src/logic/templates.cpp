#include "logic/templates.h"

#include "logic/filewriting.h"

namespace {
constexpr char kEndOfText = '\x1a';

// The writer puts a CR before every LF itself.
std::string withoutCarriageReturns(const std::string& text) {
    std::string plain;
    plain.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) plain += text[i];
    return plain;
}
}  // namespace

TemplateSave saveTemplate(const std::string& fileName, const std::string& editorText) {
    if (editorText.empty()) return TemplateSave::nothingToWrite;
    const bool saved = writeUserFile(fileName, withoutCarriageReturns(editorText) + kEndOfText);
    return saved ? TemplateSave::written : TemplateSave::failed;
}

std::string missingTemplateMessage(const std::string& fileName) {
    return fileName + " not found, put it in the same dir";
}
