/*
 * Builds the card's Windows driver inside simulated memory. One data segment of Data_Size bytes is
 * handed out front to back by place(): first the table of far pointers, then each entry's item,
 * then the rate and level tables, whose far pointers go into their sub-table items. Three far
 * procedures in a separate code segment count their calls and run optional hooks. call() pushes
 * words and runs the driver's API as the 16-bit driver would. items_ keeps each item's linear
 * address, which the accessors use and move_item updates.
 */
#include "windows_driver.h"

#include <stdexcept>

#include "sndvirtd.h"

using sndvirtd::Far_Address;
using sndvirtd::Shared_Entry;

namespace {

constexpr uint32_t Data_Size = 0x1000;

// Bytes each entry's item takes: its fixed size, or an element for each of the samples.
uint32_t item_bytes(Shared_Entry e)
{
    // An entry has either a fixed size or a per-sample size; with a per-sample size of 2 the item
    // takes 2 * 16 = 32 bytes.
    const sndvirtd::Item_Size size = sndvirtd::item_size(e);
    return size.fixed != 0 ? size.fixed : size.per_sample * Windows_Driver::Samples;
}

}  // namespace

Windows_Driver::Windows_Driver(vmm::Machine& machine)
    : code_segment(machine.new_segment(0x100)), machine_(machine), data_segment_(machine.new_segment(Data_Size)),
      data_linear_(machine.linear(data_segment_, 0)), table_linear_(place(4 * sndvirtd::Shared_Entry_Count, &table))
{
    for (std::size_t e = 0; e < sndvirtd::Shared_Entry_Count; ++e) {
        Far_Address far;
        items_.push_back(place(item_bytes(static_cast<Shared_Entry>(e)), &far));
        write_far_pointer(table_linear_ + 4 * static_cast<uint32_t>(e), far);
    }
    for (auto [sub_table, tables] : {std::pair{sndvirtd::Rate_Tables, &rate_tables_},
                                     std::pair{sndvirtd::Level_Tables, &level_tables_}})
        for (uint32_t stage = 0; stage < sndvirtd::Envelope_Stages_Used; ++stage) {
            Far_Address far;
            tables->push_back(place(Samples, &far));
            // Stage s's far pointer goes at byte 4*s of the sub-table item, so that item must hold
            // 4 bytes for each stage used.
            write_far_pointer(items_[sub_table] + 4 * stage, far);
        }
    // The shared voice count starts at its maximum.
    set_byte(sndvirtd::Voice_Count, 0, sndvirtd::Voice_Count_Max);
    machine.define_far_proc(code_segment, Stream_Offset, [this](vmm::Client_Reg_Struc&) {
        ++stream_calls;
        if (on_stream)
            on_stream();
    });
    machine.define_far_proc(code_segment, Dma_Offset, [this](vmm::Client_Reg_Struc&) {
        ++dma_calls;
        if (on_dma)
            on_dma();
    });
    machine.define_far_proc(code_segment, Midi_Offset, [this](vmm::Client_Reg_Struc&) {
        ++midi_calls;
        if (on_midi)
            on_midi();
    });
}

uint32_t Windows_Driver::place(uint32_t size, Far_Address* far)
{
    // Space is never freed, because the offset only grows. Running past Data_Size throws instead
    // of wrapping the 16-bit offset.
    if (data_used_ + size > Data_Size)
        throw std::length_error("the Windows driver's data segment is full");
    const uint16_t offset = data_used_;
    data_used_ = static_cast<uint16_t>(data_used_ + size);
    if (far)
        *far = Far_Address{data_segment_, offset};
    return data_linear_ + offset;
}

Far_Address Windows_Driver::new_item(uint32_t size)
{
    Far_Address far;
    place(size, &far);
    return far;
}

Far_Address Windows_Driver::copy_to_own_segment(uint32_t& linear, uint32_t bytes)
{
    const uint16_t selector = machine_.new_segment(bytes);
    const uint32_t moved = machine_.linear(selector, 0);
    // Copying stops after bytes bytes or at the first unmapped source byte, whichever comes first.
    // The old memory stays where it was, and the caller's linear address is switched to the new
    // segment so that later accesses follow it.
    for (uint32_t i = 0; i < bytes && machine_.memory().is_mapped(linear + i, 1); ++i)
        machine_.memory().write8(moved + i, machine_.memory().read8(linear + i));
    linear = moved;
    return Far_Address{selector, 0};
}

void Windows_Driver::move_item(Shared_Entry e, uint32_t bytes)
{
    repoint(e, copy_to_own_segment(items_[e], bytes));
}

void Windows_Driver::move_table(uint32_t bytes) { table = copy_to_own_segment(table_linear_, bytes); }

void Windows_Driver::write_far_pointer(uint32_t linear, Far_Address far)
{
    // A far pointer is stored as the offset word at +0 and the segment word at +2, and repoint
    // reads it back in the same layout.
    machine_.memory().write16(linear, far.offset);
    machine_.memory().write16(linear + 2, far.segment);
}

Far_Address Windows_Driver::repoint(Shared_Entry e, Far_Address far)
{
    const uint32_t at = table_linear_ + 4 * static_cast<uint32_t>(e);
    const Far_Address old{machine_.memory().read16(at + 2), machine_.memory().read16(at)};
    write_far_pointer(at, far);
    return old;
}

vmm::Client_Reg_Struc& Windows_Driver::call(uint16_t ax, std::initializer_list<uint16_t> pushed, uint16_t cx)
{
    // Words are pushed in list order, so the last one ends up on top of the client stack.
    for (uint16_t w : pushed)
        machine_.push_client_word(w);
    vmm::Client_Reg_Struc& client = machine_.sys_vm().client;
    client.EAX.set_x(ax);
    client.ECX.set_x(cx);
    // The client's mode chooses between the V86 and protected-mode entries of the descriptor.
    const auto api = client.v86 ? sndvirtd::SNDVIRTD_DDB.DDB_V86_API_Proc : sndvirtd::SNDVIRTD_DDB.DDB_PM_API_Proc;
    api(vmm::Machine::Sys_VM_Handle, client);
    return client;
}

std::vector<uint16_t> Windows_Driver::pop(int words)
{
    std::vector<uint16_t> out;
    for (int i = 0; i < words; ++i)
        out.push_back(machine_.pop_client_word());
    return out;
}

vmm::Client_Reg_Struc& Windows_Driver::register_table()
{
    // Function 0 receives the table's far pointer, then the DMA callback, then the stream
    // callback, each pushed as segment then offset.
    return call(0, {table.segment, table.offset, code_segment, Dma_Offset, code_segment, Stream_Offset});
}

vmm::Client_Reg_Struc& Windows_Driver::register_midi() { return call(3, {code_segment, Midi_Offset}); }

uint8_t Windows_Driver::byte(Shared_Entry e, uint32_t i) const { return machine_.memory().read8(items_[e] + i); }
void Windows_Driver::set_byte(Shared_Entry e, uint32_t i, uint8_t v) { machine_.memory().write8(items_[e] + i, v); }
// word() steps through an item in 2-byte units, while byte() steps in single bytes.
uint16_t Windows_Driver::word(Shared_Entry e, uint32_t i) const { return machine_.memory().read16(items_[e] + 2 * i); }
void Windows_Driver::set_word(Shared_Entry e, uint32_t i, uint16_t v) { machine_.memory().write16(items_[e] + 2 * i, v); }
void Windows_Driver::set_rate(uint32_t stage, uint16_t sample, uint8_t v) { machine_.memory().write8(rate_tables_[stage] + sample, v); }
void Windows_Driver::set_level(uint32_t stage, uint16_t sample, uint8_t v) { machine_.memory().write8(level_tables_[stage] + sample, v); }
