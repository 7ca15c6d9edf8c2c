#pragma once
// A simulated machine with the card on its port bus, wired to the IRQ the card is set to.
#include <cstdint>

#include "vmm/machine.h"
#include "wavecard/wavecard.h"

namespace wavecard {

class Bench {
public:
    explicit Bench(uint16_t base = 0x220, uint16_t irq = 11) : card(base), irq_(irq)
    {
        machine.attach_ports(&card);
    }

    // The card signals on its interrupt line (after the test queued what it signals).
    void interrupt() { machine.raise_irq(irq_); }
    // A byte arrives at the MIDI input, which raises an NMI.
    void receive_midi_byte(uint8_t byte)
    {
        card.receive_midi_byte(byte);
        machine.raise_nmi();
    }

    vmm::Machine machine;
    WaveCard card;

private:
    uint16_t irq_;
};

}  // namespace wavecard
