// The profile reader, and its rewrite: a written entry reads back and every readable text can be
// written; what is not such a text is never written.
#include <cstdlib>

#include "fuzz_file.h"
#include "os2/profile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input = fuzzsupport::writeInput(data, size);
    os2::ProfileFile profile(input);
    profile.query("Kavrun", "Location");
    profile.containsApplication("Kavrun");
    const bool readable = profile.readError() == 0;
    const bool writable = profile.writeError() == 0;
    const bool written = profile.write("Kavrun", "Location", "/new");
    if ((writable && !written) || (!readable && written)) std::abort();
    if (!writable && std::filesystem::file_size(input) != size) std::abort();
    if (written && profile.query("kavrun", "location") != "/new") std::abort();
    return 0;
}
