#include <cstdint>

#include "fuzz_file.h"
#include "fuzztexts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzTexts editors;
    if (!loadCommandFile(fuzzsupport::writeInput(data, size), editors.texts(), editors.dialogue)) {
        if (editors.header.text() != "/* before */" || editors.settings.text() != "[before]") std::abort();
        return 0;
    }
    if (!containsIgnoringCase(editors.header.text(), "kavrun_conf")) std::abort();
    requireNoEndLine(editors.settings.text());
    requireNoEndLine(editors.autoexec.text());
    return 0;
}
