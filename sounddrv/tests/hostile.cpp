/*
 * Drives the driver through a Running_Driver with steps whose kind and arguments all come from one
 * Byte_Source, so the same bytes always replay the same run. Each entry into driver code (an API
 * call, an interrupt, an NMI, running queued events) happens inside a Write_Watch. The watch hooks
 * the machine's memory writes and throws on any write outside the MIDI ring, the registration's
 * items or the word a push stores. segments_ mixes the null selector, the driver's real selectors
 * and small segments, so picked far pointers often aim where the driver looks or run past a
 * segment's end.
 */
#include "hostile.h"

#include <string>

#include "resident/card_io.h"
#include "resident/midi_ring.h"
#include "vmm/hex.h"

using namespace sndvirtd;

namespace {

// Segment sizes around the sizes of the items, for far pointers that end early.
constexpr uint32_t Odd_Segment_Sizes[] = {1, 2, 24, 31, 64, 1023, 0x10000};
constexpr uint16_t Callback_Offsets[] = {Windows_Driver::Stream_Offset, Windows_Driver::Dma_Offset,
                                         Windows_Driver::Midi_Offset};
enum Step { Api_Call, Register_Table, Repoint, Scribble, Interrupt, Nmi, Run_Events, Steps };

// The voice's ramp stops with its interrupt enabled, which raises a ramp interrupt.
void stop_ramp(wavecard::WaveCard& card, uint8_t voice)
{
    constexpr uint16_t Ramp_Interrupt_Enable = 0x20;
    card.voice(voice).regs[Reg_Volume_Control] |= Ramp_Interrupt_Enable;
    card.complete_ramp(voice);
}

Codec_Fitted codec_for(uint8_t pick)
{
    // The first byte of the source comes here; for example 2 gives On_Card and 3 gives None.
    switch (pick % 3) {
    case 1: return Codec_Fitted::Separate;
    case 2: return Codec_Fitted::On_Card;
    default: return Codec_Fitted::None;
    }
}

}  // namespace

Write_Watch::Write_Watch(vmm::Machine& machine) : machine_(machine)
{
    // The hook is a single slot and the destructor resets it to nullptr, so watches are never
    // nested here. Throwing from inside the write stops the driver's call and carries the message
    // out to the test.
    machine.memory().on_write = [this](uint32_t linear, uint32_t size) {
        if (!allowed(linear, size))
            throw vmm::SimulationError("the driver wrote " + std::to_string(size) + " bytes at " +
                                       vmm::hex(linear) + ", outside what it may write");
    };
}

bool Write_Watch::allowed(uint32_t linear, uint32_t size) const
{
    // Bounds are 64-bit so linear + size cannot wrap: a 2-byte write at 0xFFFFFFFF ends at
    // 0x100000001, past every region.
    const auto within = [&](uint64_t first, uint64_t end) {
        return linear >= first && linear + uint64_t{size} <= end;
    };
    // The ring plus the one byte just past it, which the MIDI tests read as the ring's index.
    if (within(resident.midi_ring, uint64_t{resident.midi_ring} + Midi_Ring_Size + 1))
        return true;
    // A push writes the word just below the stack pointer, then moves the pointer.
    const vmm::Client_Reg_Struc& c = machine_.sys_vm().client;
    // The offset is cut to 16 bits, so with SP 0 the allowed word is at 0xFFFE; only a 2-byte
    // write at exactly that place passes.
    if (size == 2 && linear == machine_.linear(c.SS, static_cast<uint16_t>(c.ESP.x() - 2), c.v86))
        return true;
    const Registration* r = resident.registrations.current();
    for (std::size_t e = 0; r && e < Shared_Entry_Count; ++e)
        if (within(r->items[e], uint64_t{r->items[e]} + item_size(static_cast<Shared_Entry>(e)).fixed))
            return true;
    return false;
}

Hostile_Run::Hostile_Run(Byte_Source& bytes, Card card, std::optional<uint8_t> stuck)
    : bytes_(bytes), card_(card), d_(codec_for(bytes.next())), random_(bytes, stuck)
{
    segments_ = {0, d_.windows.table.segment, d_.windows.code_segment, vmm::Machine::Stack_Selector};
    for (uint32_t size : Odd_Segment_Sizes)
        segments_.push_back(machine().new_segment(size));
    // A far call to code the simulation does not hold leaves the client registers as they are, so
    // any callback address can be registered.
    machine().far_proc_elsewhere = [](vmm::Client_Reg_Struc&) {};
    if (card_ == Card::Random)
        machine().attach_ports(&random_);
}

void Hostile_Run::run(int max_steps)
{
    // Stopping when the source is used up matters because next() then returns 0 forever, which
    // would repeat Api_Call.
    for (int step = 0; step < max_steps && !bytes_.used_up(); ++step) {
        switch (bytes_.next() % Steps) {
        case Api_Call: api_call(); break;
        case Register_Table: register_table(); break;
        case Repoint: repoint(); break;
        case Scribble: scribble(); break;
        case Interrupt: interrupt(); break;
        case Nmi: nmi(); break;
        default: run_events(); break;
        }
    }
}

// Words that mean something to the driver half the time, any word else.
uint16_t Hostile_Run::stack_word()
{
    // An odd pick gives any word; an even one uses pick / 2 both for the slot and for the index
    // inside it, so pick 4 gives the Midi_Offset entry and pick 6 gives 0xFFFF.
    const uint8_t pick = bytes_.next();
    if (pick & 1)
        return bytes_.next16();
    const uint16_t meaningful[] = {segments_[pick / 2 % segments_.size()], d_.windows.table.offset,
                                   Callback_Offsets[pick / 2 % 3], 0xFFFF};
    return meaningful[pick / 2 % 4];
}

Far_Address Hostile_Run::callback()
{
    const uint8_t pick = bytes_.next();
    // Bit 0 picks the code segment or any listed selector, bit 1 a known offset or any word; pick
    // 3 gives code_segment:Stream_Offset. next16() is read only when bit 1 is clear.
    return {pick & 1 ? d_.windows.code_segment : segments_[pick / 2 % segments_.size()],
            pick & 2 ? Callback_Offsets[pick / 4 % 3] : bytes_.next16()};
}

void Hostile_Run::call_api(uint16_t ax, const std::vector<uint16_t>& pushed)
{
    for (uint16_t word : pushed)
        machine().push_client_word(word);
    vmm::Client_Reg_Struc& client = machine().sys_vm().client;
    client.EAX.set_x(ax);
    Write_Watch watch(machine());
    SNDVIRTD_API(vmm::Machine::Sys_VM_Handle, client);
}

void Hostile_Run::api_call()
{
    vmm::Client_Reg_Struc& client = machine().sys_vm().client;
    const uint8_t control = bytes_.next();
    // Control bits: 0 sets V86 mode, 1 the carry flag, 2 a source-chosen SP, and 3 a full 16-bit
    // AX instead of 0 to 7.
    client.v86 = control & 1;
    client.carry = control & 2;
    if (control & 4)
        client.ESP.set_x(bytes_.next16());
    client.ECX.set_x(bytes_.next16());
    std::vector<uint16_t> pushed(bytes_.next() % 8);
    for (uint16_t& word : pushed)
        word = stack_word();
    call_api(control & 8 ? bytes_.next16() : bytes_.next() % 8, pushed);
}

void Hostile_Run::register_table()
{
    const Far_Address dma = callback(), stream = callback();
    machine().sys_vm().client.v86 = false;
    call_api(0, {d_.windows.table.segment, d_.windows.table.offset, dma.segment, dma.offset, stream.segment,
                 stream.offset});
}

void Hostile_Run::repoint()
{
    const auto entry = static_cast<Shared_Entry>(bytes_.next() % Shared_Entry_Count);
    const uint16_t segment = segments_[bytes_.next() % segments_.size()];
    // Either any word or an offset 0 to 255, which more often lands inside the small segments.
    const uint16_t offset = bytes_.next() & 1 ? bytes_.next16() : bytes_.next();
    d_.windows.repoint(entry, {segment, offset});
}

// The Windows driver writes what it likes into its own items and stage tables.
void Hostile_Run::scribble()
{
    const auto entry = static_cast<Shared_Entry>(bytes_.next() % Shared_Entry_Count);
    const uint32_t at = d_.windows.item(entry) + bytes_.next() % 64;
    machine().memory().write8(at, bytes_.next());
    const uint8_t stage = bytes_.next() % Envelope_Stages_Used;
    d_.windows.set_rate(stage, bytes_.next() % Windows_Driver::Samples, bytes_.next());
    d_.windows.set_level(stage, bytes_.next() % Windows_Driver::Samples, bytes_.next());
}

// One to four things the card model signals at once.
void Hostile_Run::raise_card_events()
{
    // n counts down to 0 inclusive, so one to four events.
    for (int n = bytes_.next() % 4; n >= 0; --n) {
        const uint8_t what = bytes_.next(), voice = bytes_.next() % wavecard::Voices;
        switch (what % 4) {
        case 0: d_.card.raise_wave_interrupt(voice); break;
        case 1: stop_ramp(d_.card, voice); break;
        case 2: d_.card.raise_dma_terminal_count(); break;
        // The byte that chose this case goes on as the codec's interrupt bits.
        default: d_.card.raise_codec_interrupt(what); break;
        }
    }
}

void Hostile_Run::interrupt()
{
    if (card_ == Card::Model)
        raise_card_events();
    Write_Watch watch(machine());
    d_.interrupt();
}

void Hostile_Run::nmi()
{
    if (card_ == Card::Model)
        d_.card.receive_midi_byte(bytes_.next());
    Write_Watch watch(machine());
    machine().raise_nmi();
}

void Hostile_Run::run_events()
{
    Write_Watch watch(machine());
    d_.run_events();
}
