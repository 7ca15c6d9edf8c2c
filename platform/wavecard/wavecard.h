#pragma once
// Register-level model of the wavetable sound card and its optional codec, answering on the
// simulated port bus. Only the ports, registers and bits the driver uses are modelled; the
// simplest behaviour is chosen wherever the card's own is not needed:
// - registers keep the last value written; 16-bit registers take the 16-bit data port and
//   8-bit registers the 8-bit one, and the wrong width or an unknown register is an error;
// - a volume ramp runs from the moment register 0x0D is written with bits 0 and 1 clear until
//   the test completes it; nothing moves on its own;
// - the interrupt source register hands out queued voice interrupts in order of arrival;
// - the card's own codec answers at 0x30C + 0x10 * n once base+0x106 has received 0x40 | n;
// - the codec's index port reads busy (bit 7) for a set number of reads, then the index;
// - the delay port 0x107 answers nothing; its reads are counted.
#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "vmm/ports.h"

namespace wavecard {

inline constexpr int Voices = 32;
inline constexpr uint16_t Delay_Port = 0x107;

struct Codec {
    enum class Placement { None, Separate, OnCard };
    Placement placement = Placement::None;
    uint16_t base = 0;  // a separate codec's index port
    uint8_t identification = 0x0A;  // low four bits of register 12
    int busy_reads = 0;  // index port reads that still show busy
    uint8_t index = 0;
    std::array<uint8_t, 32> regs{};
};

// A voice's registers by number: 0x00 voice control, 0x02 to 0x05 start and end address,
// 0x06 to 0x08 ramp rate, start and end, 0x09 current volume (bits 4 to 15), 0x0A and 0x0B
// current address, 0x0D volume control. A voice starts stopped with its ramp stopped.
struct Voice {
    Voice() { regs[0x00] = 0x03; regs[0x0D] = 0x03; }
    std::array<uint16_t, 16> regs{};
    bool ramp_running = false;
};

struct RegisterWrite {
    uint8_t voice;
    uint8_t reg;
    uint16_t value;
    bool operator==(const RegisterWrite&) const = default;
};

class WaveCard : public vmm::PortDevice {
public:
    explicit WaveCard(uint16_t base = 0x220);

    // Hardware the test sets up.
    uint8_t board_revision = 0xFF;  // base+0x506; 0xFF reads as an unmapped port
    Codec codec;
    uint8_t timer_status = 0;  // status bits 0 to 3 as the test wants them
    bool sampling_ready = true;  // bit 6 of register 0x49 as read
    std::optional<uint8_t> stuck_interrupt_source;  // 0x8F always reads this
    void add_separate_codec(uint16_t base) { codec.placement = Codec::Placement::Separate; codec.base = base; }
    void add_card_codec() { codec.placement = Codec::Placement::OnCard; }

    // Events the test makes happen.
    void raise_wave_interrupt(uint8_t voice);
    void raise_ramp_interrupt(uint8_t voice);
    // The voice's ramp stops; a ramp interrupt is queued when its enable bit is set.
    void complete_ramp(uint8_t voice);
    void raise_dma_terminal_count() { dma_terminal_count_ = true; }
    void raise_codec_interrupt(uint8_t bits);  // bits among 0x70 of codec register 24
    void receive_midi_byte(uint8_t byte) { midi_in_.push_back(byte); }

    // What the test can look at.
    Voice& voice(int n) { return voices_.at(static_cast<std::size_t>(n)); }
    uint8_t global_register(uint8_t reg) const { return globals_.at(reg); }
    const std::vector<RegisterWrite>& register_writes() const { return writes_; }
    void clear_register_writes() { writes_.clear(); }
    std::optional<uint16_t> codec_index_port() const;
    uint8_t codec_enable() const { return codec_enable_; }
    uint32_t delay_reads() const { return delay_reads_; }
    std::size_t pending_voice_interrupts() const { return sources_.size(); }
    uint8_t status() const;

    std::optional<uint8_t> read8(uint16_t port) override;
    bool write8(uint16_t port, uint8_t value) override;
    std::optional<uint16_t> read16(uint16_t port) override;
    bool write16(uint16_t port, uint16_t value) override;

private:
    struct Source {
        uint8_t voice;
        bool wave;
        bool ramp;
    };
    void queue(uint8_t voice, bool wave, bool ramp);
    uint8_t read_register();
    void write_register(uint16_t value, bool word);
    std::optional<uint8_t> read_codec(uint16_t offset);
    bool write_codec(uint16_t offset, uint8_t value);

    uint16_t base_;
    std::array<Voice, Voices> voices_{};
    std::array<uint8_t, 256> globals_{};
    std::vector<RegisterWrite> writes_;
    std::deque<Source> sources_;
    std::deque<uint8_t> midi_in_;
    bool dma_terminal_count_ = false;
    uint8_t voice_select_ = 0;
    uint8_t register_select_ = 0;
    uint8_t codec_enable_ = 0;
    uint32_t delay_reads_ = 0;
};

}  // namespace wavecard
