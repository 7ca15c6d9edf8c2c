#pragma once
// Sits on the port bus in front of the card model: ports can be made to read a fixed value
// (hardware that never lets go), and a hook runs after each write (hardware that reacts at
// once), both while the handler runs.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>

#include "vmm/machine.h"
#include "wavecard/wavecard.h"

class Card_Probe : public vmm::PortDevice {
public:
    Card_Probe(vmm::Machine& machine, wavecard::WaveCard& card) : card_(card) { machine.attach_ports(this); }

    std::map<uint16_t, uint8_t> stuck_reads;
    std::function<void()> after_write;

    std::optional<uint8_t> read8(uint16_t port) override
    {
        auto it = stuck_reads.find(port);
        return it != stuck_reads.end() ? std::optional<uint8_t>(it->second) : card_.read8(port);
    }
    bool write8(uint16_t port, uint8_t value) override { return wrote(card_.write8(port, value)); }
    std::optional<uint16_t> read16(uint16_t port) override { return card_.read16(port); }
    bool write16(uint16_t port, uint16_t value) override { return wrote(card_.write16(port, value)); }

private:
    bool wrote(bool answered)
    {
        if (after_write)
            after_write();
        return answered;
    }
    wavecard::WaveCard& card_;
};
