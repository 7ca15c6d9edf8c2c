#pragma once
// The card's Windows driver as the tests play it: its shared table of 30 far pointers, the
// items they point to, the six rate and six level tables, and its three callbacks, all in the
// simulated memory of the system virtual machine. It calls the driver's API as the 16-bit
// driver does: words pushed, AX and CX set, words popped after.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include "resident/shared_table.h"
#include "vmm/machine.h"

class Windows_Driver {
public:
    static constexpr uint16_t Samples = 16;
    static constexpr uint16_t Stream_Offset = 0x0010;
    static constexpr uint16_t Dma_Offset = 0x0020;
    static constexpr uint16_t Midi_Offset = 0x0030;

    explicit Windows_Driver(vmm::Machine& machine);

    vmm::Client_Reg_Struc& call(uint16_t ax, std::initializer_list<uint16_t> pushed = {}, uint16_t cx = 0);
    std::vector<uint16_t> pop(int words);
    uint16_t stack_pointer() const { return machine_.sys_vm().client.ESP.x(); }
    // Function 0 with this driver's callbacks and table; function 3 with its MIDI callback.
    vmm::Client_Reg_Struc& register_table();
    vmm::Client_Reg_Struc& register_midi();

    uint32_t item(sndvirtd::Shared_Entry e) const { return items_[e]; }
    uint8_t byte(sndvirtd::Shared_Entry e, uint32_t i = 0) const;
    void set_byte(sndvirtd::Shared_Entry e, uint32_t i, uint8_t v);
    uint16_t word(sndvirtd::Shared_Entry e, uint32_t i = 0) const;
    void set_word(sndvirtd::Shared_Entry e, uint32_t i, uint16_t v);
    void set_rate(uint32_t stage, uint16_t sample, uint8_t v);
    void set_level(uint32_t stage, uint16_t sample, uint8_t v);
    // Entry e of the table now points to `far`; returns the far pointer it had.
    sndvirtd::Far_Address repoint(sndvirtd::Shared_Entry e, sndvirtd::Far_Address far);
    // Fresh memory for an item, as the far pointer the table would hold.
    sndvirtd::Far_Address new_item(uint32_t size);
    // Entry e's item moves into a segment of its own, `bytes` long, with as much of its contents
    // as fits; the table points there and the accessors follow it. move_table does the same for
    // the table itself.
    void move_item(sndvirtd::Shared_Entry e, uint32_t bytes);
    void move_table(uint32_t bytes);

    sndvirtd::Far_Address table;
    uint16_t code_segment;
    int stream_calls = 0;
    int dma_calls = 0;
    int midi_calls = 0;
    std::function<void()> on_stream, on_dma, on_midi;  // run inside the callbacks

private:
    uint32_t place(uint32_t size, sndvirtd::Far_Address* far = nullptr);
    void write_far_pointer(uint32_t linear, sndvirtd::Far_Address far);
    sndvirtd::Far_Address copy_to_own_segment(uint32_t& linear, uint32_t bytes);

    vmm::Machine& machine_;
    uint16_t data_segment_;
    uint32_t data_linear_;
    uint16_t data_used_ = 0;
    uint32_t table_linear_;
    std::vector<uint32_t> items_;
    std::vector<uint32_t> rate_tables_, level_tables_;
};
