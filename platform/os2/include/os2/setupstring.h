// Set-up strings of desktop program objects: items "KEY=VALUE", each ended by ';'. Inside a value
// '^' takes the next character as it is, so "^;" is a ';' that does not end the item and "^^"
// is a '^'. PARAMETERS holds the program's arguments apart by blanks; an argument in double
// quotes keeps its blanks, and a doubled quote inside the quotes stands for one quote.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace os2 {

// For the builder: a value with ';' and '^' escaped ("a;b" gives "a^;b").
std::string setupValue(std::string_view value);
// For the builder: the whole PARAMETERS value, every argument quoted, then escaped as a value.
std::string setupParameters(const std::vector<std::string>& arguments);

struct ProgramSetup {
    std::string exeName;                  // EXENAME
    std::vector<std::string> parameters;  // PARAMETERS, split into arguments
    std::string iconFile;                 // ICONFILE
    bool minimized = false;               // MINIMIZED=YES
};

// Keys and YES ignore letter case; other keys are ignored; a later item replaces an earlier one.
// A missing item stays empty. Never fails: what cannot be read is left out.
ProgramSetup parseProgramSetup(std::string_view setup);

}  // namespace os2
