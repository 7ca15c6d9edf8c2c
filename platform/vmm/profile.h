#pragma once
// SYSTEM.INI as the VMM reads it: section and key names ignore letter case; a key's value is
// the text after '=' without surrounding blanks.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace vmm {

class Profile {
public:
    void load(std::string_view text);
    // nullptr: no such key. An empty text: the key has no value.
    const std::string* find(std::string_view section, std::string_view key) const;

private:
    static std::string fold(std::string_view s);
    std::map<std::string, std::string> values_;  // "section\nkey" in lower case -> value
};

}  // namespace vmm
