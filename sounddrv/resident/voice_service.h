#pragma once
// What the interrupt handler does for one voice's interrupt; the voice is selected.
#include <cstdint>

#include "resident/shared_items.h"

namespace sndvirtd {

inline constexpr uint8_t Stream_Voice = 2;

// Voice-control bits.
inline constexpr uint8_t Voice_Stop = 0x02;
inline constexpr uint8_t Voice_Stopped = 0x03;
inline constexpr uint8_t Voice_Loop = 0x08;
inline constexpr uint8_t Voice_Wave_Irq = 0x20;
// Volume-control bits.
inline constexpr uint8_t Ramp_Stopped = 0x03;
inline constexpr uint8_t Ramp_Roll_Over = 0x04;
inline constexpr uint8_t Ramp_Loop = 0x08;
inline constexpr uint8_t Ramp_Back_And_Forth = 0x10;
inline constexpr uint8_t Ramp_Irq = 0x20;
inline constexpr uint8_t Ramp_Decreasing = 0x40;
inline constexpr uint8_t Ramp_Irq_Pending = 0x80;

// A wave-table interrupt ended the voice: its interrupt goes off, and it fades out when asked.
void voice_end(const Shared_Items& items, uint8_t voice);
// Voice 0 reached its end: only its wave-table interrupt goes off, or it stops.
void voice0_end(const Shared_Items& items);
// The stream voice finished a half of its DRAM area: it is set up for the other half.
void stream_half(const Shared_Items& items);
// A ramp interrupt: the voice's volume envelope moves on when its ramp has stopped.
void envelope_step(const Shared_Items& items, uint8_t voice);

}  // namespace sndvirtd
