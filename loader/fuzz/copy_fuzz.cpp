// The loader's copy from a command file into kv.conf, checked against a plain model of it.
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_file.h"
#include "settingscopy.h"

namespace {

// Only the first eleven bytes are compared, upper-cased, so "kavrun_conf=1" counts as a marker
// line and a shorter line never does.
bool isMarkerLine(std::string_view line) {
    constexpr std::string_view kMarker = "KAVRUN_CONF";
    if (line.size() < kMarker.size()) return false;
    for (std::size_t i = 0; i < kMarker.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(line[i])) != kMarker[i]) return false;
    return true;
}

// What kv.conf must hold, or nothing when the input has no marker line.
std::optional<std::string> expectedCopy(std::string_view text) {
    // Bytes from the first '\x1A' on are left out of the model; when there is none, find yields
    // npos and substr keeps everything.
    text = text.substr(0, text.find('\x1A'));
    std::optional<std::string> copy;
    // For "KAVRUN_CONF\na\r\nb" the marker line switches copying on and is not itself copied,
    // "a\r" loses its CR and gains CR LF, and the unended "b" stays bare, giving "a\r\nb".
    while (!text.empty()) {
        const std::size_t lf = text.find('\n');
        std::string_view line = text.substr(0, lf);
        const bool ended = lf != std::string_view::npos;
        text = ended ? text.substr(lf + 1) : std::string_view{};
        if (!copy) {
            if (isMarkerLine(line)) copy.emplace();
            continue;
        }
        if (ended && !line.empty() && line.back() == '\r') line.remove_suffix(1);
        copy->append(line);
        if (ended) copy->append("\r\n");
    }
    return copy;
}

std::string readBack(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string confPath = fuzzsupport::scratchPath("kv.conf");
    os2::TextReader in(fuzzsupport::writeInput(data, size));
    os2::TextFileWriter conf(confPath);
    if (!in.isOpen() || !conf.isOpen()) std::abort();
    const bool found = kvldr::skipToMarker(in);
    const auto expected = expectedCopy({reinterpret_cast<const char*>(data), size});
    // The input file was just written, so a read failure counts as a defect just as a disagreement
    // with the model does.
    if (found != expected.has_value() || in.failed()) std::abort();
    if (!found) return 0;
    kvldr::copySettings(in, conf);
    if (in.failed() || !conf.commit()) std::abort();
    // Read back after commit, so the bytes compared are those of the file in place.
    if (readBack(confPath) != *expected) std::abort();
    return 0;
}
