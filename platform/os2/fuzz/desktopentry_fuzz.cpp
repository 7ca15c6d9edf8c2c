// An entry the user edited, updated: the update holds, and updating it again changes nothing.
#include <cstdlib>
#include <string_view>

#include "desktopentry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const os2::DesktopEntry entry{"Game", {"/usr/bin/kavrun.exe", "-conf", "a b.conf"}, "/g/game.ico"};
    const auto updated = os2::updatedEntryText({reinterpret_cast<const char*>(data), size}, entry);
    const std::string exec = "\nExec=\"/usr/bin/kavrun.exe\" \"-conf\" \"a b.conf\"";
    if (!updated || updated->find(exec) == std::string::npos) std::abort();
    if (os2::updatedEntryText(*updated, entry) != updated) std::abort();
    return 0;
}
