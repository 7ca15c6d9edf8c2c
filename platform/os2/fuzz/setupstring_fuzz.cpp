/*
 * Fuzzes the set-up string parser with a round trip through the builders.
 */
#include <cstdlib>
#include <string_view>

#include "os2/setupstring.h"

// Whatever a set-up string holds, building one from what was read gives the same items back.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const os2::ProgramSetup parsed = os2::parseProgramSetup({reinterpret_cast<const char*>(data), size});
    // Items are rebuilt in a fixed order with escaped values; MINIMIZED appears only when set,
    // since a missing item parses as false.
    const std::string rebuilt = "EXENAME=" + os2::setupValue(parsed.exeName) +
                                ";PARAMETERS=" + os2::setupParameters(parsed.parameters) +
                                ";ICONFILE=" + os2::setupValue(parsed.iconFile) +
                                (parsed.minimized ? ";MINIMIZED=YES;" : ";");
    // Parsing the rebuilt string must give equal fields, so escaping and quoting lose nothing.
    const os2::ProgramSetup again = os2::parseProgramSetup(rebuilt);
    if (again.exeName != parsed.exeName || again.parameters != parsed.parameters ||
        again.iconFile != parsed.iconFile || again.minimized != parsed.minimized)
        std::abort();
    return 0;
}
