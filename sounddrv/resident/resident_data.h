#pragma once
// The resident part's variables: everything that lives on after initialisation.
#include <array>
#include <cstdint>

#include "resident/shared_table.h"
#include "resident/stream_ends.h"
#include "vmm/ddb.h"

namespace sndvirtd {

// Positions in the port table.
enum Port : std::size_t {
    Voice_Select,
    Register_Select,
    Data_16,
    Data_8,
    Midi_Control,
    Midi_Data,
    Irq_Status,
    Port_Count
};

// Positions in the codec ports.
enum Codec_Port : std::size_t { Codec_Index, Codec_Data, Codec_Status };

// Card flags, reported to the Windows driver.
inline constexpr uint8_t Card_Codec = 0x01;
inline constexpr uint8_t Card_Rev_Wavetable = 0x02;  // revision 5 to 9 or 0x60 to 0x6F
inline constexpr uint8_t Card_Own_Codec = 0x04;
inline constexpr uint8_t Card_Rev_5 = 0x08;
inline constexpr uint8_t Card_Rev_3x = 0x10;
inline constexpr uint8_t Card_Rev_6x = 0x20;

inline constexpr uint16_t Driver_Version = 0x0533;
inline constexpr uint32_t No_Irq_Handle = 0;  // VPICD never hands out 0

struct Resident_Data {
    uint16_t base_port = 0x220;
    // Offsets from the base port until Device_Init makes them absolute.
    std::array<uint16_t, Port_Count> ports{0x102, 0x103, 0x104, 0x105, 0x100, 0x101, 0x006};
    uint32_t irq_handle = No_Irq_Handle;  // set once Device_Init has virtualised the IRQ
    vmm::NMI_Handler previous_nmi_handler = nullptr;
    uint32_t buffer_physical = 0;
    uint32_t buffer_linear = 0;
    std::array<uint16_t, 3> codec_ports{};
    uint8_t card_flags = 0;
    uint32_t buffer_size = 0;  // bytes, a whole number of pages

    // What the Windows driver registered (API functions 0 and 3) and set (function 6).
    Registrations registrations;
    Far_Address midi_callback;
    uint16_t stream_half_length = Default_Stream_Half_Length;
    Stream_Ends stream_ends = stream_ends_for(Default_Stream_Half_Length);
    // One-byte flags, set before an event is scheduled and cleared by it.
    uint8_t stream_event_pending = 0;
    uint8_t dma_event_pending = 0;
    uint8_t midi_busy = 0;
    uint8_t nmi_reentry = 0;
    // Linear address of the 256-byte MIDI ring, which the Windows driver maps; the one-byte
    // ring index follows it.
    uint32_t midi_ring = 0;
    // Set once the port table and the card flags are complete; the NMI hooks wait for it.
    bool device_init_complete = false;

    bool operator==(const Resident_Data&) const = default;
};

extern Resident_Data resident;

}  // namespace sndvirtd
