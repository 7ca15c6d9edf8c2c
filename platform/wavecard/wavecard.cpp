/*
 * Models the card's port interface. Each 8-bit or 16-bit access is routed by port number to the
 * codec window, the delay port, the status byte, the MIDI input, the two select ports or the
 * register data ports. Register access takes two steps: base+0x102 and base+0x103 latch a voice
 * and a register number, then the data ports act on them through read_register and write_register,
 * which log each accepted write in writes_. Test-side events add to the interrupt-source queue,
 * the terminal-count flag, codec register 24 or the MIDI queue, and port reads consume them.
 * Misusing a register or port throws a SimulationError through fail.
 */
#include "wavecard/wavecard.h"

#include "vmm/hex.h"
#include "vmm/error.h"

namespace wavecard {

namespace {

enum class Width { None, Byte, Word };

// How each voice register is written; reads use the number plus 0x80.
Width voice_register_width(uint8_t reg)
{
    // Byte registers must come through the 8-bit data port and Word registers through the 16-bit
    // one; every other number, including 0x0E, 0x0F and anything above, is None and write_register
    // rejects it.
    switch (reg) {
    case 0x00: case 0x06: case 0x07: case 0x08: case 0x0C: case 0x0D:
        return Width::Byte;
    case 0x01: case 0x02: case 0x03: case 0x04: case 0x05: case 0x09: case 0x0A: case 0x0B:
        return Width::Word;
    default:
        return Width::None;
    }
}

// These two are byte-wide, are stored in globals_ rather than in a voice, and are read and written
// under the same number.
bool is_global_register(uint8_t reg) { return reg == 0x41 || reg == 0x49; }

constexpr uint8_t Source_None = 0xC0;  // bits 6 and 7 set: nothing more pending
constexpr uint8_t Codec_Interrupts = 24;
constexpr uint8_t Codec_Identification = 12;

[[noreturn]] void fail(const std::string& what) { throw vmm::SimulationError("sound card: " + what); }

}  // namespace

WaveCard::WaveCard(uint16_t base) : base_(base) { writes_.reserve(4096); }

// Each voice has at most one entry. A second interrupt for a voice that is already waiting ORs its
// kind into that entry and keeps the entry's place: raising a wave and then a ramp interrupt for
// voice 3 leaves one entry {3, wave, ramp}.
void WaveCard::queue(uint8_t voice, bool wave, bool ramp)
{
    if (voice >= Voices)
        fail("no voice " + std::to_string(voice));
    for (Source& s : sources_)
        if (s.voice == voice) {
            s.wave = s.wave || wave;
            s.ramp = s.ramp || ramp;
            return;
        }
    sources_.push_back(Source{voice, wave, ramp});
}

void WaveCard::raise_wave_interrupt(uint8_t voice) { queue(voice, true, false); }
void WaveCard::raise_ramp_interrupt(uint8_t voice) { queue(voice, false, true); }

void WaveCard::complete_ramp(uint8_t voice)
{
    Voice& v = this->voice(voice);
    v.ramp_running = false;
    // Setting bits 0 and 1 marks the ramp stopped, as a fresh Voice has it; bit 5 is the enable
    // that decides whether an interrupt is queued.
    v.regs[0x0D] |= 0x03;
    if (v.regs[0x0D] & 0x20)
        raise_ramp_interrupt(voice);
}

// Only bits 4 to 6 are kept. Codec offset 2 reports any of them as 0x01, and writing register 24
// clears them.
void WaveCard::raise_codec_interrupt(uint8_t bits) { codec.regs[Codec_Interrupts] |= bits & 0x70; }

std::optional<uint16_t> WaveCard::codec_index_port() const
{
    // A separate codec sits at codec.base. The on-card codec is mapped only while bit 6 of the
    // last base+0x106 write is set, and the low nibble picks the window: 0x4A maps it at 0x30C +
    // 0xA0 = 0x3AC.
    switch (codec.placement) {
    case Codec::Placement::Separate:
        return codec.base;
    case Codec::Placement::OnCard:
        if (codec_enable_ & 0x40)
            return static_cast<uint16_t>(0x30C + 0x10 * (codec_enable_ & 0x0F));
        return std::nullopt;
    case Codec::Placement::None:
        break;
    }
    return std::nullopt;
}

uint8_t WaveCard::status() const
{
    // Bits 0 to 3 come from timer_status. Bit 5 means a wave interrupt is pending (or a stuck
    // source is set), bit 6 a ramp interrupt and bit 7 the DMA terminal count.
    uint8_t s = timer_status & 0x0F;
    for (const Source& src : sources_)
        s |= (src.wave ? 0x20 : 0) | (src.ramp ? 0x40 : 0);
    if (stuck_interrupt_source)
        s |= 0x20;
    if (dma_terminal_count_)
        s |= 0x80;
    return s;
}

uint8_t WaveCard::read_register()
{
    const uint8_t reg = register_select_;
    // Reading 0x8F pops the oldest source unless a stuck source is set. Bits 0 to 4 carry the
    // voice, and bits 7 and 6 are cleared for a pending wave or ramp interrupt: voice 3 with only
    // a wave pending reads 3 | 0x40 = 0x43, and an empty queue reads 0xC0.
    if (reg == 0x8F) {
        if (stuck_interrupt_source)
            return *stuck_interrupt_source;
        if (sources_.empty())
            return Source_None;
        const Source s = sources_.front();
        sources_.pop_front();
        return static_cast<uint8_t>(s.voice | (s.wave ? 0 : 0x80) | (s.ramp ? 0 : 0x40));
    }
    if (reg == 0x41) {
        // Bit 6 reports the terminal count and clears it, so only the first read after
        // raise_dma_terminal_count shows it, unless the stored value has bit 6 set.
        const uint8_t v = static_cast<uint8_t>(globals_[reg] | (dma_terminal_count_ ? 0x40 : 0));
        dma_terminal_count_ = false;
        return v;
    }
    if (reg == 0x49)
        return static_cast<uint8_t>((globals_[reg] & ~0x40) | (sampling_ready ? 0x40 : 0));
    // Only voice registers 0x00 and 0x0D can be read through the 8-bit port; 0x89 is read through
    // read16.
    if (reg == 0x80 || reg == 0x8D)
        return static_cast<uint8_t>(voice(voice_select_).regs[reg - 0x80]);
    fail("register " + vmm::hex(reg) + " cannot be read as a byte");
}

void WaveCard::write_register(uint16_t value, bool word)
{
    const uint8_t reg = register_select_;
    if (is_global_register(reg)) {
        if (word)
            fail("register " + vmm::hex(reg) + " written through the 16-bit port");
        globals_[reg] = static_cast<uint8_t>(value);
        writes_.push_back(RegisterWrite{voice_select_, reg, value});
        return;
    }
    const Width w = voice_register_width(reg);
    if (w == Width::None || (w == Width::Word) != word)
        fail("register " + vmm::hex(reg) + (w == Width::None ? " does not exist" : " written with the wrong width"));
    Voice& v = voice(voice_select_);
    v.regs[reg] = value;
    if (reg == 0x0D)
        v.ramp_running = (value & 0x03) == 0;
    // The log records the voice selected at the time, including for global registers.
    writes_.push_back(RegisterWrite{voice_select_, reg, value});
}

std::optional<uint8_t> WaveCard::read_codec(uint16_t offset)
{
    switch (offset) {
    case 0:
        // While busy_reads is positive, each read returns 0x80 and counts down, so a value of 2
        // makes the first two index reads show busy.
        if (codec.busy_reads > 0) {
            --codec.busy_reads;
            return 0x80;
        }
        return codec.index;
    case 1: {
        // Only the low five bits of the index select one of the 32 registers. Register 12's low
        // four bits always read the identification, whatever was written there.
        const uint8_t index = codec.index & 0x1F;
        if (index == Codec_Identification)
            return static_cast<uint8_t>((codec.regs[index] & 0xF0) | (codec.identification & 0x0F));
        return codec.regs[index];
    }
    case 2:
        return (codec.regs[Codec_Interrupts] & 0x70) ? 0x01 : 0x00;
    default:
        return std::nullopt;
    }
}

bool WaveCard::write_codec(uint16_t offset, uint8_t value)
{
    if (offset == 0) {
        codec.index = value;
        return true;
    }
    // Writes to offset 2 are accepted and ignored; offset 3 is reported as unmapped.
    if (offset != 1)
        return offset == 2;
    const uint8_t index = codec.index & 0x1F;
    if (index == Codec_Interrupts)  // writing a bit clear acknowledges that interrupt
        codec.regs[index] &= static_cast<uint8_t>(value | ~0x70);
    else
        codec.regs[index] = value;
    return true;
}

std::optional<uint8_t> WaveCard::read8(uint16_t port)
{
    // The codec window is checked first, so it wins over any card port it overlaps.
    if (auto c = codec_index_port(); c && port >= *c && port < *c + 4)
        return read_codec(static_cast<uint16_t>(port - *c));
    // This port is absolute and does not follow base_.
    if (port == Delay_Port) {
        ++delay_reads_;
        return std::nullopt;
    }
    if (port == base_ + 0x006)
        return status();
    // Bit 0 shows that MIDI input is waiting; base+0x101 pops one byte and reads 0 when the queue
    // is empty.
    if (port == base_ + 0x100)
        return midi_in_.empty() ? 0x00 : 0x01;
    if (port == base_ + 0x101) {
        if (midi_in_.empty())
            return 0x00;
        const uint8_t b = midi_in_.front();
        midi_in_.pop_front();
        return b;
    }
    if (port == base_ + 0x102)
        return voice_select_;
    if (port == base_ + 0x103)
        return register_select_;
    if (port == base_ + 0x105)
        return read_register();
    if (port == base_ + 0x104)
        fail("the 16-bit data port read as a byte");
    if (port == base_ + 0x506 && board_revision != 0xFF)
        return board_revision;
    // An empty result reports the port as unmapped.
    return std::nullopt;
}

bool WaveCard::write8(uint16_t port, uint8_t value)
{
    if (auto c = codec_index_port(); c && port >= *c && port < *c + 4)
        return write_codec(static_cast<uint16_t>(port - *c), value);
    if (port == base_ + 0x102) {
        if (value >= Voices)
            fail("no voice " + std::to_string(value));
        voice_select_ = value;
    } else if (port == base_ + 0x103) {
        register_select_ = value;
    } else if (port == base_ + 0x105) {
        write_register(value, false);
    } else if (port == base_ + 0x106) {
        codec_enable_ = value;
    } else if (port == base_ + 0x104) {
        fail("the 16-bit data port written as a byte");
    } else {
        // Ports not listed return false, meaning unmapped.
        return port == base_ + 0x100;  // MIDI control: accepted, no effect in the model
    }
    return true;
}

std::optional<uint16_t> WaveCard::read16(uint16_t port)
{
    if (port != base_ + 0x104)
        return std::nullopt;
    // Only register 0x89, the selected voice's current volume, can be read as a word.
    if (register_select_ != 0x89)
        fail("register " + vmm::hex(register_select_) + " cannot be read as a word");
    return voice(voice_select_).regs[0x09];
}

bool WaveCard::write16(uint16_t port, uint16_t value)
{
    if (port != base_ + 0x104)
        return false;
    // The width check is left to write_register, which rejects byte and global registers here.
    write_register(value, true);
    return true;
}

}  // namespace wavecard
