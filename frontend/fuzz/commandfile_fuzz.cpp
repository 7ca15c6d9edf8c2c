#include <cstdint>
#include <string_view>

#include "fuzz_file.h"
#include "fuzztexts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzTexts editors;
    if (!loadCommandFile(fuzzsupport::writeInput(data, size), editors.texts(), editors.dialogue)) {
        if (editors.header.text() != "/* before */" || editors.settings.text() != "[before]" ||
            editors.afterEndLine != "before\r\n")
            std::abort();
        return 0;
    }
    if (!containsIgnoringCase(editors.header.text(), "kavrun_conf")) std::abort();
    requireNoEndLine(editors.settings.text());
    requireNoEndLine(editors.autoexec.text());
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (bytes.find('\0') != std::string_view::npos) std::abort();  // a NUL refuses the load
    // A file this program saves comes back byte for byte: loaded and saved again, the lines after
    // the end line too.
    const FileTexts loaded = editors.fileTexts();
    if (commandFileRefusal(loaded)) return 0;
    const std::string saved = composeCommandFile(loaded);
    FuzzTexts again;
    if (!loadCommandFile(writeBytes(saved), again.texts(), again.dialogue)) std::abort();
    if (composeCommandFile(again.fileTexts()) != saved) std::abort();
    return 0;
}
