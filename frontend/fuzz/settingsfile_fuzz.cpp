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

// A loaded line is followed by CR LF in its text; the closing line of one blank is not.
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
    if (editors.header.text() != "/* before */") std::abort();
    // "[sdl]" may stand after the settings, but the load needs it somewhere.
    if (!containsIgnoringCase(editors.settings.text() + editors.autoexec.text(), "[sdl]")) std::abort();
    if (!editors.autoexec.text().ends_with(' ')) std::abort();
    // Every line of the file reaches a text, an end line too.
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (loadedLines(editors.settings.text()) + loadedLines(editors.autoexec.text()) != fileLines(bytes))
        std::abort();
    return 0;
}
