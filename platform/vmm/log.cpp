/*
 * Formats and queries the log's entries. Service calls and port accesses are stored as a name plus
 * up to eight numbers, and every query walks the entries in recording order.
 */
#include "vmm/log.h"

#include <algorithm>

#include "vmm/hex.h"

namespace vmm {

std::string LogEntry::line() const
{
    std::string text = name;
    for (const auto& t : texts)
        if (!t.empty())
            text += " " + t;
    // Port reads always print as port -> value, for example "inp 0x726 -> 0x5", whatever arg_count
    // holds.
    if (kind == Kind::PortIn)
        return text + " " + hex(args[0]) + " -> " + hex(args[1]);
    for (uint8_t i = 0; i < arg_count; ++i)
        text += " " + hex(args[i]);
    return text;
}

void Log::service(const char* name, std::initializer_list<uint32_t> args,
                  std::string_view text1, std::string_view text2)
{
    LogEntry e{LogEntry::Kind::Service, name, {}, 0, {}};
    // Arguments past the eighth are dropped.
    for (uint32_t a : args)
        if (e.arg_count < e.args.size())
            e.args[e.arg_count++] = a;
    e.texts = {std::string(text1), std::string(text2)};
    entries_.push_back(std::move(e));
    // The hook runs after the entry is stored, so it already sees this call in the log.
    if (on_service)
        on_service(name);
}

void Log::port(LogEntry::Kind kind, bool word, uint16_t port, uint16_t value)
{
    // An arg_count of 2 leaves the width flag out of a write's line, giving for example "outp
    // 0x326 0x42"; ports() reads the flag back from args[2].
    const char* name = kind == LogEntry::Kind::PortIn ? (word ? "inpw" : "inp")
                                                     : (word ? "outpw" : "outp");
    // The third argument keeps the width; it is not printed.
    entries_.push_back(LogEntry{kind, name, {port, value, word}, 2, {}});
}

std::vector<std::string> Log::lines() const
{
    std::vector<std::string> out;
    for (const auto& e : entries_)
        out.push_back(e.line());
    return out;
}

std::vector<std::string> Log::services() const
{
    std::vector<std::string> out;
    for (const auto& e : entries_)
        if (e.kind == LogEntry::Kind::Service)
            out.emplace_back(e.name);
    return out;
}

std::vector<PortAccess> Log::ports(LogEntry::Kind kind) const
{
    std::vector<PortAccess> out;
    for (const auto& e : entries_)
        if (e.kind == kind)
            out.push_back(PortAccess{static_cast<uint16_t>(e.args[0]),
                                     static_cast<uint16_t>(e.args[1]), e.args[2] != 0});
    return out;
}

std::vector<PortAccess> Log::port_writes() const { return ports(LogEntry::Kind::PortOut); }
std::vector<PortAccess> Log::port_reads() const { return ports(LogEntry::Kind::PortIn); }

std::size_t Log::count(std::string_view name) const
{
    // Matches names of every kind, so count("outp") also counts byte port writes.
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                  [&](const LogEntry& e) { return name == e.name; }));
}

std::size_t Log::find(std::string_view prefix) const
{
    // Builds each entry's full line until one matches, so the cost grows with the log's length.
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].line().starts_with(prefix))
            return i;
    return entries_.size();
}

}  // namespace vmm
