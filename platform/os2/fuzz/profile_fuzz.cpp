#include "fuzz_file.h"
#include "os2/profile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    os2::ProfileFile profile(fuzzsupport::writeInput(data, size));
    profile.query("Kavrun", "Location");
    profile.containsApplication("Kavrun");
    return 0;
}
