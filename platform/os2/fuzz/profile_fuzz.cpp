// The profile reader, and its rewrite: a written entry reads back and every readable file can be written.
#include <cstdlib>

#include "fuzz_file.h"
#include "os2/profile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    os2::ProfileFile profile(fuzzsupport::writeInput(data, size));
    profile.query("Kavrun", "Location");
    profile.containsApplication("Kavrun");
    const bool readable = profile.readError() == 0;
    if (profile.write("Kavrun", "Location", "/new") != readable) std::abort();
    if (readable && profile.query("kavrun", "location") != "/new") std::abort();
    return 0;
}
