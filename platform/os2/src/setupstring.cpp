/*
 * Parses and builds setup strings of ';'-separated KEY=value items, where '^' makes the next
 * character literal. parseProgramSetup splits the string into unescaped items and applies known
 * keys, skipping items without '='. setupParameters quotes each argument, doubling inner quotes,
 * and escapes the joined text with setupValue, so splitItems then splitParameters give the
 * arguments back.
 */
#include "os2/setupstring.h"


#include "caseless.h"

namespace os2 {

namespace {

constexpr char kEscape = '^';
constexpr char kItemEnd = ';';
constexpr char kQuote = '"';

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string quoted(std::string_view argument) {
    std::string text(1, kQuote);
    for (char c : argument) text += c == kQuote ? std::string(2, kQuote) : std::string(1, c);
    return text + kQuote;
}

// The items, each unescaped, in order.
std::vector<std::string> splitItems(std::string_view setup) {
    // Starts with one empty item, so an empty string gives one item and a trailing ';' adds an
    // empty one; "A=1^;2;B" gives "A=1;2" and "B".
    std::vector<std::string> items(1);
    for (std::size_t i = 0; i < setup.size(); ++i) {
        // A '^' that is the last character has nothing to escape and is kept as it is.
        if (setup[i] == kEscape && i + 1 < setup.size())
            items.back() += setup[++i];
        else if (setup[i] == kItemEnd)
            items.emplace_back();
        else
            items.back() += setup[i];
    }
    return items;
}

// Arguments apart by blanks; quotes group, and "" inside quotes is one quote.
std::vector<std::string> splitParameters(std::string_view text) {
    std::vector<std::string> arguments;
    std::size_t i = 0;
    for (;;) {
        while (i < text.size() && isBlank(text[i])) ++i;
        if (i == text.size()) return arguments;
        std::string argument;
        bool quotedPart = false;
        // A quote may open mid-argument: a"b c"d is the one argument ab cd, and an unclosed quote
        // runs to the end of the text.
        for (; i < text.size() && (quotedPart || !isBlank(text[i])); ++i) {
            if (text[i] != kQuote)
                argument += text[i];
            else if (quotedPart && i + 1 < text.size() && text[i + 1] == kQuote)
                argument += text[++i];
            else
                quotedPart = !quotedPart;
        }
        arguments.push_back(std::move(argument));
    }
}

void applyItem(ProgramSetup& setup, std::string_view key, std::string value) {
    // Keys match in any case, unknown keys are ignored, and MINIMIZED is true only for YES in any
    // case.
    if (equalIgnoringCase(key, "EXENAME"))
        setup.exeName = std::move(value);
    else if (equalIgnoringCase(key, "PARAMETERS"))
        setup.parameters = splitParameters(value);
    else if (equalIgnoringCase(key, "ICONFILE"))
        setup.iconFile = std::move(value);
    else if (equalIgnoringCase(key, "MINIMIZED"))
        setup.minimized = equalIgnoringCase(value, "YES");
}

}  // namespace

std::string setupValue(std::string_view value) {
    std::string text;
    for (char c : value) {
        if (c == kItemEnd || c == kEscape) text += kEscape;
        text += c;
    }
    return text;
}

std::string setupParameters(const std::vector<std::string>& arguments) {
    std::string text;
    for (const std::string& argument : arguments) text += (text.empty() ? "" : " ") + quoted(argument);
    return setupValue(text);
}

ProgramSetup parseProgramSetup(std::string_view setup) {
    ProgramSetup parsed;
    for (const std::string& item : splitItems(setup)) {
        auto eq = item.find('=');
        // Splits at the first '=', so any later '=' stays in the value; a repeated key replaces
        // the earlier value.
        if (eq != std::string::npos) applyItem(parsed, std::string_view(item).substr(0, eq), item.substr(eq + 1));
    }
    return parsed;
}

}  // namespace os2
