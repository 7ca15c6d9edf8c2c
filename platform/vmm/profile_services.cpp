/*
 * Implements the SYSTEM.INI services on top of the machine's Profile. A shared lookup supplies the
 * 386Enh default section and rejects a null key. The two integer services share one parser that
 * differs only in base. The string service returns a pointer into the stored text. Each service
 * logs after its lookup, so a null key throws before anything is logged.
 */
#include <cctype>
#include <string>

#include "vmm/machine.h"
#include "vmm/services.h"

namespace vmm {

namespace {

const std::string* lookup(const char* section, const char* key)
{
    if (key == nullptr)
        throw SimulationError("profile read without a key name");
    return Machine::current().system_ini().find(section ? section : "386Enh", key);
}

int digit_value(char c, int base)
{
    // Letters a to f count as digits 10 to 15 and anything else as 99, so the base test rejects
    // every non-digit: 'e' gives 14 in base 16 and -1 in base 10.
    const int d = std::isdigit(static_cast<unsigned char>(c))
                      ? c - '0'
                      : (std::isxdigit(static_cast<unsigned char>(c))
                             ? std::tolower(static_cast<unsigned char>(c)) - 'a' + 10
                             : 99);
    return d < base ? d : -1;
}

// Numbers are read from their leading digits ("4096 FIXED" is 4096); hex may carry "0x".
// A value that starts with no digit gives the default, as a number that is not there.
Profile_Int read_number(const char* name, uint32_t default_value, const char* section,
                        const char* key, int base)
{
    const std::string* value = lookup(section, key);
    // carry marks a missing key and zero an empty value. The value stays the default unless
    // leading digits are found.
    Profile_Int result{default_value, value == nullptr, value != nullptr && value->empty()};
    if (value != nullptr && !value->empty()) {
        std::size_t i = 0;
        // The prefix is skipped only when something follows it, so "0x" alone reads as the number
        // 0.
        if (base == 16 && value->size() > 2 && (*value)[0] == '0' &&
            std::tolower(static_cast<unsigned char>((*value)[1])) == 'x')
            i = 2;
        if (i < value->size() && digit_value((*value)[i], base) >= 0) {
            uint32_t n = 0;
            // Parsing stops at the first character that is not a digit: "4096 FIXED" gives 4096
            // and "0XE80 ; x" gives 0xE80.
            for (int d; i < value->size() && (d = digit_value((*value)[i], base)) >= 0; ++i)
                n = n * static_cast<uint32_t>(base) + static_cast<uint32_t>(d);
            result.value = n;
        }
    }
    // Only the default is logged as a number; the section and key follow as text.
    Machine::current().log().service(name, {default_value}, section ? section : "", key);
    return result;
}

}  // namespace

Profile_Int Get_Profile_Decimal_Int(uint32_t default_value, const char* section, const char* key)
{
    return read_number("Get_Profile_Decimal_Int", default_value, section, key, 10);
}

Profile_Int Get_Profile_Hex_Int(uint32_t default_value, const char* section, const char* key)
{
    return read_number("Get_Profile_Hex_Int", default_value, section, key, 16);
}

Profile_Text Get_Profile_String(const char* default_text, const char* section, const char* key)
{
    const std::string* value = lookup(section, key);
    Machine::current().log().service("Get_Profile_String", {}, section ? section : "", key);
    if (value == nullptr)
        return {default_text, true, false};
    // The pointer refers to the text stored in the profile, which stays valid until the next load
    // clears the map.
    return {value->c_str(), false, value->empty()};
}

}  // namespace vmm
