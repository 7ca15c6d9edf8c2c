#pragma once
// Hostile surroundings for the driver, shared by its tests and its fuzz targets. Every input
// comes byte by byte from a source: the Windows driver's API calls with their registers and
// stack words, what it does to its table and items, the card's interrupts and NMIs and, with
// a random card, every answer the card gives. What must hold whatever the inputs: every
// interrupt ends with its EOI and every call returns (the machine raises otherwise), and the
// driver writes no memory but its MIDI ring, the fixed-size items of its registration and the
// stack words a call pushes (the write watch raises vmm::SimulationError otherwise).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "running_driver.h"

class Byte_Source {
public:
    Byte_Source(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool used_up() const { return used_ == size_; }
    uint8_t next() { return used_ < size_ ? data_[used_++] : 0; }  // 0 once used up
    uint16_t next16()
    {
        const uint8_t low = next();
        return static_cast<uint16_t>(low | next() << 8);
    }

private:
    const uint8_t* data_;
    std::size_t size_;
    std::size_t used_ = 0;
};

// A card that answers every read with the next byte of the source, or always with the same
// byte (a card that never lets go), and takes every write.
class Random_Card : public vmm::PortDevice {
public:
    Random_Card(Byte_Source& bytes, std::optional<uint8_t> stuck) : bytes_(bytes), stuck_(stuck) {}
    std::optional<uint8_t> read8(uint16_t) override { return stuck_ ? *stuck_ : bytes_.next(); }
    std::optional<uint16_t> read16(uint16_t) override
    {
        return stuck_ ? static_cast<uint16_t>(*stuck_ * 0x0101) : bytes_.next16();
    }
    bool write8(uint16_t, uint8_t) override { return true; }
    bool write16(uint16_t, uint16_t) override { return true; }

private:
    Byte_Source& bytes_;
    std::optional<uint8_t> stuck_;
};

// While it lives, a write the driver may not make raises.
class Write_Watch {
public:
    explicit Write_Watch(vmm::Machine& machine);
    ~Write_Watch() { machine_.memory().on_write = nullptr; }
    Write_Watch(const Write_Watch&) = delete;
    Write_Watch& operator=(const Write_Watch&) = delete;

private:
    bool allowed(uint32_t linear, uint32_t size) const;
    vmm::Machine& machine_;
};

// The driver started and registered, then driven by the source one step at a time.
class Hostile_Run {
public:
    enum class Card { Model, Random };
    // The first byte picks the codec. With Card::Random every card read after the start
    // answers from the source, or `stuck`; with Card::Model the card model answers and the
    // source raises its interrupts.
    Hostile_Run(Byte_Source& bytes, Card card, std::optional<uint8_t> stuck = std::nullopt);
    // Steps chosen by the source until it is used up, at most `max_steps`.
    void run(int max_steps);

    void api_call();
    void register_table();
    void repoint();
    void scribble();
    void interrupt();
    void nmi();
    void run_events();
    Running_Driver& driver() { return d_; }

private:
    vmm::Machine& machine() { return d_.driver.bench.machine; }
    void raise_card_events();
    uint16_t stack_word();
    sndvirtd::Far_Address callback();
    void call_api(uint16_t ax, const std::vector<uint16_t>& pushed);

    Byte_Source& bytes_;
    Card card_;
    Running_Driver d_;
    Random_Card random_;
    std::vector<uint16_t> segments_;  // selectors the source picks from; 0 among them
};
