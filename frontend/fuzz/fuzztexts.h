// The three editors a fuzzed file is loaded into, and the checks every load must pass.
#pragma once

#include <cstdlib>
#include <string>

#include "bareeditor.h"
#include "fuzz_file.h"
#include "logic/fileformat.h"
#include "logic/filelines.h"
#include "logic/filework.h"

class SilentDialogue : public Dialogue {
public:
    void inform(const std::string&) override {}
    bool confirm(const std::string&) override { return false; }
};

struct FuzzTexts {
    BareEditor header{"/* before */"}, settings{"[before]"}, autoexec{"before"};
    std::string afterEndLine{"before\r\n"};
    SilentDialogue dialogue;

    EditorTexts texts() { return {header.lines(), settings.lines(), autoexec.lines(), afterEndLine}; }
    FileTexts fileTexts() const { return {header.text(), settings.text(), autoexec.text(), afterEndLine}; }
};

// The bytes in the scratch folder's input file, for a second load.
inline std::string writeBytes(const std::string& bytes) {
    return fuzzsupport::writeInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// The end line closes a file; it never becomes a line of a text.
inline void requireNoEndLine(const std::string& text) {
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\r', start);
        if (end == std::string::npos) end = text.size();
        if (containsIgnoringCase(std::string_view(text).substr(start, end - start), "#end */")) std::abort();
        start = end + 2;
    }
}
