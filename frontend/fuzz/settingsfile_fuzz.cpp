#include <algorithm>
#include <cstdint>
#include <string_view>

#include "fuzz_file.h"
#include "fuzztexts.h"

namespace {

// The file's lines as an editor breaks them: at CR LF, LF or a lone CR; a final Ctrl-Z is no part.
std::size_t fileLines(std::string_view bytes) {
    if (bytes.ends_with('\x1a')) bytes.remove_suffix(1);
    std::size_t lines = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const bool returnAlone = bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n');
        if (bytes[i] == '\n' || returnAlone) ++lines;
    }
    const bool unended = !bytes.empty() && bytes.back() != '\n' && bytes.back() != '\r';
    return lines + (unended ? 1 : 0);
}

// Every loaded line is followed by CR LF in its text.
std::size_t loadedLines(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\r'));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzTexts editors;
    if (!loadSettingsFile(fuzzsupport::writeInput(data, size), editors.texts(), editors.dialogue)) {
        if (editors.settings.text() != "[before]" || editors.autoexec.text() != "before") std::abort();
        return 0;
    }
    if (editors.header.text() != "/* before */" || editors.afterEndLine != "before\r\n") std::abort();
    // "[sdl]" may stand after the settings, but the load needs it somewhere.
    if (!containsIgnoringCase(editors.settings.text() + editors.autoexec.text(), "[sdl]")) std::abort();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (bytes.find('\0') != std::string_view::npos) std::abort();  // a NUL refuses the load
    // Every line of the file reaches a text, an end line too, and nothing else does.
    if (loadedLines(editors.settings.text()) + loadedLines(editors.autoexec.text()) != fileLines(bytes))
        std::abort();
    // A file this program saves comes back byte for byte.
    const std::string saved = composeSettingsFile(editors.settings.text(), editors.autoexec.text());
    FuzzTexts again;
    if (!loadSettingsFile(writeBytes(saved), again.texts(), again.dialogue)) std::abort();
    if (composeSettingsFile(again.settings.text(), again.autoexec.text()) != saved) std::abort();
    return 0;
}
