// Reads a random settings text into the controls, then writes one row's key into it through a
// real editor. Input: one byte picks the row, the bytes up to the first NUL are the value, the
// rest is the text. Nothing may crash, and the write may only replace that key's line or add
// its line (with its section line when the section was missing).
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "bareeditor.h"
#include "logic/conflines.h"
#include "logic/settingstable.h"
#include "logic/settingstext.h"

namespace {

struct NoControls : SettingControls {
    void setSelected(std::size_t, bool) override {}
    void setText(std::size_t, const std::string&) override {}
};

std::vector<std::string> linesOf(const std::string& text) {
    const ConfLines lines(text);
    std::vector<std::string> result;
    for (std::size_t number = 0; number < lines.count(); ++number) result.emplace_back(lines.line(number));
    return result;
}

void require(bool holds) {
    if (!holds) std::abort();
}

// Before and after differ in one stretch at most: the key's line replaced by the new one, or
// the new one added, with its section line when the section was missing; nothing at all when
// the key's line was written as it stood.
void requireOneLineChanged(const std::vector<std::string>& before, const std::vector<std::string>& after,
                           const std::string& section, const std::string& newLine) {
    std::size_t head = 0;
    while (head < before.size() && head < after.size() && before[head] == after[head]) ++head;
    std::size_t tail = 0;
    while (tail < before.size() - head && tail < after.size() - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    const std::size_t gone = before.size() - head - tail;
    const std::size_t came = after.size() - head - tail;
    require((gone == 0 && came <= 2) || (gone == 1 && came == 1));
    const auto cameFirst = after.begin() + static_cast<std::ptrdiff_t>(head);
    const auto cameEnd = cameFirst + static_cast<std::ptrdiff_t>(came);
    require(came == 0 || std::find(cameFirst, cameEnd, newLine) != cameEnd);
    require(came < 2 || std::find(cameFirst, cameEnd, section) != cameEnd);
    require(std::find(after.begin(), after.end(), newLine) != after.end());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const Setting& row = settingsTable()[data[0] % settingsTable().size()];
    const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::size_t nul = rest.find('\0');
    const std::string value = nul == std::string::npos ? std::string() : rest.substr(0, nul);
    const std::string text = nul == std::string::npos ? rest : rest.substr(nul + 1);

    NoControls controls;
    readConfText(text, controls);
    BareEditor editor(text);
    setConfValue(editor.lines(), row.section, row.key, value);

    const std::string written = value.substr(0, value.find_first_of("\r\n"));
    const auto readBack = valueOfKey(editor.text(), row.section, row.key);
    require(readBack && written.ends_with(*readBack));
    requireOneLineChanged(linesOf(text), linesOf(editor.text()), row.section,
                          row.key + written);
    return 0;
}
