/*
 * Turns a command file's result string into a one-byte process status and rewrites the
 * interpreter's RC trace line. exitStatus trims the text and parses it into a RexxNumber: a sign,
 * a digit string of any length, and a power-of-ten shift. wholeModulo then reduces that number
 * modulo 256 digit by digit and refuses any fraction that is not zero. A non-zero number that
 * wraps to 0 becomes 255. withTracedRc checks the line's shape, then puts a new RC into it and
 * keeps its indent.
 */
#include "status.h"

#include <algorithm>
#include <cctype>

namespace cmd {

namespace {

constexpr int kStatusValues = 256;      // a process status holds one byte
constexpr int kWrappedToZero = 255;     // what a non-zero multiple of 256 gives
constexpr int kNotAStatus = 255;        // what a fraction or a text that is no number gives
constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kTraceStart = "+++ RC=";
constexpr std::string_view kTraceEnd = " +++";

// Strips blanks and tabs from both ends; a text of blanks only gives an empty view.
std::string_view trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(kBlanks) - first + 1);
}

bool isDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// A REXX number: [sign [blanks]] digits with at most one '.', then [E [sign] digits]. Its value
// is digits times 10 to the power shift; digits may be any length.
struct RexxNumber {
    bool negative = false;
    std::string digits;
    long long shift = 0;
};

constexpr long long kExponentBound = 1'000'000'000;  // beyond REXX's largest exponent
constexpr int kShiftsToZero = 8;                       // 10^8 is a multiple of 256

// Takes the leading digits, possibly none, and leaves s at the first non-digit.
std::string_view takeDigits(std::string_view& s) {
    std::size_t n = 0;
    while (n < s.size() && std::isdigit(static_cast<unsigned char>(s[n]))) ++n;
    const std::string_view taken = s.substr(0, n);
    s.remove_prefix(n);
    return taken;
}

bool takeSign(std::string_view& s) {
    if (s.empty() || (s.front() != '-' && s.front() != '+')) return false;
    const bool negative = s.front() == '-';
    // Blanks after the sign are skipped too, so " - 3 " reads as negative 3.
    s = trimmed(s.substr(1));
    return negative;
}

// Gets what follows the mantissa: an empty rest means exponent 0; anything else must be wholly E,
// an optional sign and digits.
std::optional<long long> exponent(std::string_view s) {
    if (s.empty()) return 0;
    if (s.front() != 'E' && s.front() != 'e') return std::nullopt;
    s.remove_prefix(1);
    const bool negative = !s.empty() && s.front() == '-';
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) s.remove_prefix(1);
    const std::string_view digits = takeDigits(s);
    if (digits.empty() || !s.empty()) return std::nullopt;
    long long value = 0;
    // Clamping at kExponentBound keeps a huge exponent from overflowing long long.
    for (char c : digits) value = std::min(value * 10 + (c - '0'), kExponentBound);
    return negative ? -value : value;
}

std::optional<RexxNumber> parseNumber(std::string_view s) {
    RexxNumber number;
    number.negative = takeSign(s);
    const std::string_view whole = takeDigits(s);
    std::string_view fraction;
    if (!s.empty() && s.front() == '.') {
        s.remove_prefix(1);
        fraction = takeDigits(s);
    }
    const auto power = exponent(s);
    // A lone sign or "." with no digits is no number.
    if ((whole.empty() && fraction.empty()) || !power) return std::nullopt;
    number.digits = std::string(whole) + std::string(fraction);
    // For example, "2.56E2" gives digits "256" and shift 2 - 2 = 0; "256.0" gives digits "2560"
    // and shift -1.
    number.shift = *power - static_cast<long long>(fraction.size());
    return number;
}

bool allZero(std::string_view digits) { return digits.find_first_not_of('0') == std::string_view::npos; }

// The whole number modulo 256; nothing when the number has a fraction.
std::optional<int> wholeModulo(const RexxNumber& number) {
    std::string_view digits = number.digits;
    // Dropped trailing digits must all be zeros: "2560" with shift -1 drops "0" and keeps "256",
    // while "05" (0.5) drops "5" and is no whole number.
    if (number.shift < 0) {
        const auto dropped = std::min<std::size_t>(digits.size(), static_cast<std::size_t>(-number.shift));
        if (!allZero(digits.substr(digits.size() - dropped))) return std::nullopt;
        digits.remove_suffix(dropped);
    }
    int remainder = 0;
    // Reducing after each digit keeps the remainder below 256 for any length: "300" gives 3, then
    // 30, then 44.
    for (char c : digits) remainder = (remainder * 10 + (c - '0')) % kStatusValues;
    // Each positive shift multiplies by 10; from the eighth on the result stays 0, so the loop
    // stops there even for an exponent near the bound.
    for (long long i = 0; i < std::min<long long>(number.shift, kShiftsToZero); ++i)
        remainder = remainder * 10 % kStatusValues;
    // Negatives wrap: -1 gives 255, and -256 gives 0.
    return number.negative ? (kStatusValues - remainder) % kStatusValues : remainder;
}

}  // namespace

int exitStatus(const std::optional<std::string>& result) {
    if (!result) return 0;
    const auto number = parseNumber(trimmed(*result));
    const auto status = number ? wholeModulo(*number) : std::nullopt;
    if (!status) return kNotAStatus;
    // Tests the digits rather than the status, so "256" and "-256" become 255 while "0" and "0.0"
    // stay 0.
    return *status == 0 && !allZero(number->digits) ? kWrappedToZero : *status;
}

std::optional<std::string> withTracedRc(std::string_view traceLine, int rc) {
    const auto start = traceLine.find(kTraceStart);
    if (start == std::string_view::npos) return std::nullopt;
    const std::string_view indent = traceLine.substr(0, start);
    // Only spaces may come before the marker.
    if (indent.find_first_not_of(' ') != std::string_view::npos) return std::nullopt;
    std::string_view number = traceLine.substr(start + kTraceStart.size());
    if (number.size() < kTraceEnd.size() || number.substr(number.size() - kTraceEnd.size()) != kTraceEnd)
        return std::nullopt;
    number.remove_suffix(kTraceEnd.size());
    // The traced number may be negative, as in "+++ RC=-3 +++"; with rc 7 that line becomes the
    // same indent followed by "+++ RC=7 +++".
    if (!number.empty() && number.front() == '-') number.remove_prefix(1);
    if (!isDigits(number)) return std::nullopt;
    return std::string(indent) + std::string(kTraceStart) + std::to_string(rc) + std::string(kTraceEnd);
}

}  // namespace cmd
