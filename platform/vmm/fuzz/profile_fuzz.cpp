// SYSTEM.INI as the VMM reads it: any text loads, and what a look-up finds is a trimmed value
// on one line, found the same whatever the letter case of the names asked for.
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "vmm/profile.h"

namespace {

std::string upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

void check(const vmm::Profile& profile, std::string_view section, std::string_view key) {
    const std::string* value = profile.find(section, key);
    if (value != profile.find(upper(section), upper(key))) std::abort();
    if (!value || value->empty()) return;
    if (value->find('\n') != std::string::npos) std::abort();
    if (std::isspace(static_cast<unsigned char>(value->front())) ||
        std::isspace(static_cast<unsigned char>(value->back())))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    vmm::Profile profile;
    profile.load(text);
    for (const char* key : {"port", "gf1_int", "DmaBufferSize", "codec"}) check(profile, "ultrasnd.drv", key);
    // A section and key named by the input itself, "section/key" on its first line.
    const std::string_view first = text.substr(0, text.find('\n'));
    const std::size_t slash = first.find('/');
    if (slash != std::string_view::npos) check(profile, first.substr(0, slash), first.substr(slash + 1));
    return 0;
}
