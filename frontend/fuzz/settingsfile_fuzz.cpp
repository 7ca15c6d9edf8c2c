#include <cstdint>

#include "fuzz_file.h"
#include "fuzztexts.h"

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
    requireNoEndLine(editors.settings.text());
    requireNoEndLine(editors.autoexec.text());
    return 0;
}
