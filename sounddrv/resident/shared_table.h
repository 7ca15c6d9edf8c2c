#pragma once
// The table the Windows driver shares with the driver: 30 far pointers into its own memory,
// mapped to linear addresses once, when function 0 registers them with its two callbacks.
#include <array>
#include <cstddef>
#include <cstdint>

namespace sndvirtd {

enum Shared_Entry : std::size_t {
    Stream_Half_Toggle,     // byte
    Stream_Voice_Control,   // byte: image of voice 2's register 0x00
    Stream_Volume_Control,  // byte: image of voice 2's register 0x0D
    Sampling_Control,       // byte: image of register 0x49
    Stream_Data_Width,      // word: 2 selects the 16-bit address pairs
    Voice0_Mode,            // byte
    Voice_Controls,         // byte per voice
    Volume_Controls,        // byte per voice
    Envelope_Stages,        // byte per voice
    Rate_Tables,            // far pointer to 6 far pointers
    Level_Tables,           // far pointer to 6 far pointers
    Stage_Jumps,            // byte per voice
    Fade_Requests,          // byte per voice
    Ramp_Marks,             // byte per voice
    Sample_Modes,           // byte per sample
    Sample_Tremolo,         // byte per sample
    Tremolo_Rates,          // word per voice
    Tremolo_Starts,         // word per voice
    Tremolo_Ends,           // word per voice
    Voice_Count,            // byte
    Sample_Rows,            // 16 words per voice
    Row_Positions,          // word per voice
    Sample_Start_Low,       // word per sample
    Sample_Start_High,      // word per sample
    Sample_End_Low,         // word per sample
    Sample_End_High,        // word per sample
    Volume_Scales,          // word per voice
    Stream_Voice_Served,    // byte
    Codec_Interrupt_Bits,   // byte
    Voice0_Served,          // byte
    Shared_Entry_Count
};

inline constexpr std::size_t Envelope_Stages_Used = 6;  // stages 0 to 5; 6 and above: over
inline constexpr std::size_t Row_Length = 16;           // sample numbers per voice
inline constexpr uint32_t Voice_Count_Max = 32;
inline constexpr uint32_t Far_Pointer_Size = 4;
inline constexpr uint32_t Sample_Numbers = 0x10000;      // a sample number is 16 bits

// How much memory an item needs: a fixed size, or so much per sample number that the
// Windows driver gives it (the stage tables have a byte per sample).
struct Item_Size {
    uint32_t fixed;       // bytes; 0 for an item per sample
    uint32_t per_sample;  // bytes; 0 for an item of fixed size
};

constexpr Item_Size item_size(Shared_Entry e)
{
    switch (e) {
    case Stream_Data_Width:
        return {2, 0};
    case Voice_Controls: case Volume_Controls: case Envelope_Stages: case Stage_Jumps: case Fade_Requests:
    case Ramp_Marks:
        return {Voice_Count_Max, 0};
    case Tremolo_Rates: case Tremolo_Starts: case Tremolo_Ends: case Row_Positions: case Volume_Scales:
        return {2 * Voice_Count_Max, 0};
    case Sample_Rows:
        return {2 * Voice_Count_Max * Row_Length, 0};
    case Rate_Tables: case Level_Tables:
        return {Far_Pointer_Size * Envelope_Stages_Used, 0};
    case Sample_Modes: case Sample_Tremolo:
        return {0, 1};
    case Sample_Start_Low: case Sample_Start_High: case Sample_End_Low: case Sample_End_High:
        return {0, 2};
    default:
        return {1, 0};
    }
}

// A callback's far address; selector 0 means that none was registered.
struct Far_Address {
    uint16_t segment = 0;
    uint16_t offset = 0;
    bool operator==(const Far_Address&) const = default;

    bool registered() const { return segment != 0; }
};

struct Registration {
    Far_Address stream_callback;
    Far_Address dma_callback;
    std::array<uint32_t, Shared_Entry_Count> items{};
    std::array<uint32_t, Envelope_Stages_Used> rate_tables{};
    std::array<uint32_t, Envelope_Stages_Used> level_tables{};
    // Sample numbers below this reach into every item per sample and every stage table.
    uint32_t samples = 0;
    bool operator==(const Registration&) const = default;
};

// Function 0 fills the slot not in use and then switches to it, so an interrupt sees either
// the whole previous registration or the whole new one.
struct Registrations {
    std::array<Registration, 2> slots{};
    int active = -1;  // no registration yet
    bool operator==(const Registrations&) const = default;

    const Registration* current() const { return active < 0 ? nullptr : &slots[static_cast<std::size_t>(active)]; }
    Registration& spare() { return slots[active == 0 ? 1 : 0]; }
    void switch_to_spare() { active = active == 0 ? 1 : 0; }
};

}  // namespace sndvirtd
