#include "status.h"

#include <cctype>

namespace cmd {

namespace {

constexpr int kStatusValues = 256;      // a process status holds one byte
constexpr int kWrappedToZero = 255;     // what a non-zero multiple of 256 gives
constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kTraceStart = "+++ RC=";
constexpr std::string_view kTraceEnd = " +++";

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

// The number modulo 256 from its digits, so any length works; nothing when s is no whole number.
std::optional<int> wholeNumberModulo(std::string_view s, bool& isZero) {
    const bool negative = !s.empty() && s.front() == '-';
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) s.remove_prefix(1);
    if (!isDigits(s)) return std::nullopt;
    int remainder = 0;
    isZero = true;
    for (char c : s) {
        remainder = (remainder * 10 + (c - '0')) % kStatusValues;
        isZero = isZero && c == '0';
    }
    return negative ? (kStatusValues - remainder) % kStatusValues : remainder;
}

}  // namespace

int exitStatus(std::string_view result, int interpreterValue) {
    bool isZero = false;
    const auto status = wholeNumberModulo(trimmed(result), isZero);
    if (!status) return interpreterValue;
    return *status == 0 && !isZero ? kWrappedToZero : *status;
}

std::optional<std::string> withTracedRc(std::string_view traceLine, int rc) {
    const auto start = traceLine.find(kTraceStart);
    if (start == std::string_view::npos) return std::nullopt;
    const std::string_view indent = traceLine.substr(0, start);
    if (indent.find_first_not_of(' ') != std::string_view::npos) return std::nullopt;
    std::string_view number = traceLine.substr(start + kTraceStart.size());
    if (number.size() < kTraceEnd.size() || number.substr(number.size() - kTraceEnd.size()) != kTraceEnd)
        return std::nullopt;
    number.remove_suffix(kTraceEnd.size());
    if (!number.empty() && number.front() == '-') number.remove_prefix(1);
    if (!isDigits(number)) return std::nullopt;
    return std::string(indent) + std::string(kTraceStart) + std::to_string(rc) + std::string(kTraceEnd);
}

}  // namespace cmd
