#pragma once
// The record of every service call and port access the driver makes. Only the names of
// profile reads are texts (short enough to need no heap), so recording at interrupt time
// allocates nothing once the log's capacity suffices.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vmm {

struct LogEntry {
    enum class Kind { Service, PortIn, PortOut };
    Kind kind;
    const char* name;  // service name, or "inp", "inpw", "outp", "outpw"
    std::array<uint32_t, 8> args;
    uint8_t arg_count;
    std::array<std::string, 2> texts;  // section and key of profile reads

    std::string line() const;  // "outp 0x326 0x42", "inp 0x726 -> 0x5", "VPICD_Phys_EOI 0x10"
};

struct PortAccess {
    uint16_t port;
    uint16_t value;
    bool word;
    bool operator==(const PortAccess&) const = default;
};

class Log {
public:
    Log() { reserve(4096); }
    void reserve(std::size_t entries) { entries_.reserve(entries); }
    void service(const char* name, std::initializer_list<uint32_t> args,
                 std::string_view text1 = {}, std::string_view text2 = {});
    void port(LogEntry::Kind kind, bool word, uint16_t port, uint16_t value);
    void clear() { entries_.clear(); }
    // Runs as each service call is recorded, with the service's name: a test acts there in
    // the middle of the driver's work, as an interrupt or another virtual machine would.
    std::function<void(const char* name)> on_service;

    const std::vector<LogEntry>& entries() const { return entries_; }
    std::vector<std::string> lines() const;
    std::vector<std::string> services() const;  // names of the service calls, in order
    std::vector<PortAccess> port_writes() const;
    std::vector<PortAccess> port_reads() const;
    std::size_t count(std::string_view name) const;
    // Position of the first entry whose line starts with `prefix`; entries().size() when none.
    std::size_t find(std::string_view prefix) const;

private:
    std::vector<PortAccess> ports(LogEntry::Kind kind) const;
    std::vector<LogEntry> entries_;
};

}  // namespace vmm
