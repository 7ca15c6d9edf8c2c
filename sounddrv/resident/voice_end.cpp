/*
 * Ends a voice at its wave interrupt, on the voice that serve_voices has already selected. It
 * drops the voice's wave interrupt bit and, when asked, starts a fade. voice0_end handles voice 0
 * on its own.
 */
#include "resident/card_io.h"
#include "resident/voice_service.h"

namespace sndvirtd {

namespace {

constexpr uint8_t Fade_Rate = 0x3F;
constexpr uint8_t Fade_Floor = 0x08;

}  // namespace

void voice_end(const Shared_Items& items, uint8_t voice)
{
    const uint8_t control = items.byte(Voice_Controls, voice) & ~Voice_Wave_Irq;
    items.set_byte(Voice_Controls, voice, control);
    write_register8(Reg_Voice_Control, control);
    SNDVIRTD_IO_Delay();
    // A fade starts only for a voice with a nonzero envelope stage and a pending fade request, and
    // that request is then cleared.
    if (items.byte(Envelope_Stages, voice) == 0 || items.byte(Fade_Requests, voice) == 0)
        return;
    items.set_byte(Fade_Requests, voice, 0);
    write_register8(Reg_Ramp_Rate, Fade_Rate);
    write_register8(Reg_Ramp_Start, Fade_Floor);
    const uint8_t volume = (items.byte(Volume_Controls, voice) & ~(Ramp_Loop | Ramp_Irq)) | Ramp_Decreasing;
    items.set_byte(Volume_Controls, voice, volume);
    write_register8(Reg_Volume_Control, volume);
    SNDVIRTD_IO_Delay();
}

void voice0_end(const Shared_Items& items)
{
    // Unlike voice_end, this reads voice 0's control from the card and leaves its shared image
    // unchanged.
    const uint8_t control = read_register8(Reg_Voice_Control);
    if (items.byte(Voice0_Mode) != 0) {
        write_register8(Reg_Voice_Control, control & ~Voice_Wave_Irq);
        return;
    }
    write_register8(Reg_Voice_Control, control | Voice_Stop);
    SNDVIRTD_IO_Delay();
    write_register8(Reg_Voice_Control, Voice_Stopped);
}

}  // namespace sndvirtd
