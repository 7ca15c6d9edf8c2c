#include "logic/templates.h"

#include <os2/textstream.h>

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
    os2::TextFileWriter writer(fileName);
    writer.write(withoutCarriageReturns(editorText));
    writer.write(std::string_view(&kEndOfText, 1));
    return writer.commit() ? TemplateSave::written : TemplateSave::failed;
}

std::string missingTemplateMessage(const std::string& fileName) {
    return fileName + " not found, put it in the same dir";
}
