/*
 * Switches the stream voice between its two halves in card DRAM at each of its wave interrupts,
 * alternating on the shared toggle byte. Each control byte goes through set_image, both to the
 * card register and to its shared image, so the Windows driver's copy matches the card.
 */
#include "resident/card_io.h"
#include "resident/resident_data.h"
#include "resident/voice_service.h"

namespace sndvirtd {

namespace {

constexpr uint16_t Data_Width_16 = 2;
constexpr uint8_t Sampling_Start = 0x01;
constexpr uint8_t Sampling_Ready = 0x40;
constexpr uint8_t Stream_Volume_Restart = 0x07;
// Reads of register 0x49 before sampling is restarted without waiting any longer.
constexpr int Sampling_Ready_Reads = 1024;

void write_end(Address_Pair end)
{
    write_register16(Reg_End_High, end.high);
    write_register16(Reg_End_Low, end.low);
}

bool sampling_ready()
{
    select_register(Reg_Sampling_Control);
    for (int i = 0; i < Sampling_Ready_Reads; ++i)
        if (read_data8() & Sampling_Ready)
            return true;
    return false;
}

void set_image(const Shared_Items& items, Shared_Entry image, uint8_t reg, uint8_t value)
{
    items.set_byte(image, 0, value);
    write_register8(reg, value);
}

}  // namespace

void stream_half(const Shared_Items& items)
{
    const bool words = items.word(Stream_Data_Width) == Data_Width_16;
    const Stream_Ends& ends = resident.stream_ends;
    // When the toggle is 1, the end moves to the second half, and the loop and roll-over bits are
    // cleared. For example, 8-bit data at the default half length ends at 16374, which is pair
    // high 127, low 60416.
    if (items.byte(Stream_Half_Toggle) == 1) {
        write_end(words ? ends.second_half_16 : ends.second_half_8);
        items.set_byte(Stream_Half_Toggle, 0, 0);
        set_image(items, Stream_Voice_Control, Reg_Voice_Control, items.byte(Stream_Voice_Control) & ~Voice_Loop);
        set_image(items, Stream_Volume_Control, Reg_Volume_Control,
                  items.byte(Stream_Volume_Control) & ~Ramp_Roll_Over);
        return;
    }
    // If register 0x49 shows no ready bit within 1024 reads, sampling is not restarted, but the
    // half switch still goes on.
    if (sampling_ready())
        set_image(items, Sampling_Control, Reg_Sampling_Control, items.byte(Sampling_Control) | Sampling_Start);
    write_end(words ? ends.first_half_16 : ends.first_half_8);
    items.set_byte(Stream_Half_Toggle, 0, 1);
    // Any toggle other than 1 rewinds the voice. It is stopped before its current and start
    // addresses are zeroed, then Voice_Wave_Irq is written to restart it.
    set_image(items, Stream_Voice_Control, Reg_Voice_Control, Voice_Stopped);
    set_image(items, Stream_Volume_Control, Reg_Volume_Control, Stream_Volume_Restart);
    for (uint8_t reg : {Reg_Current_High, Reg_Current_Low, Reg_Start_High, Reg_Start_Low})
        write_register16(reg, 0);
    set_image(items, Stream_Voice_Control, Reg_Voice_Control, Voice_Wave_Irq);
}

}  // namespace sndvirtd
