#include <algorithm>

#include "resident/card_io.h"
#include "resident/voice_service.h"

namespace sndvirtd {

namespace {

constexpr uint8_t Stage_Over = 6;
constexpr uint8_t Stage_Last = 255;  // a stage never wraps back to 0
constexpr uint8_t Stage_Sustain = 3;
constexpr uint8_t Mode_Backward = 0x10;
constexpr uint8_t Mode_Sustain = 0x20;
constexpr uint8_t Minimum_Level = 8;

// A level scaled by the voice's volume scale (255: full level), as the card's 8-bit volume.
uint8_t scaled_level(uint8_t level, uint16_t scale)
{
    const auto value = static_cast<uint8_t>(uint32_t{level} * scale / 255);
    return std::max(value, Minimum_Level);
}

// The top 8 bits of the voice's 12-bit current volume.
uint8_t current_volume() { return static_cast<uint8_t>(read_register16(Reg_Current_Volume) >> 8); }

// The ramp interrupt is served once per handler run, and only when the ramp has stopped.
bool ramp_done(const Shared_Items& items, uint8_t voice)
{
    if ((read_register8(Reg_Volume_Control) & Ramp_Stopped) == 0)
        items.set_byte(Ramp_Marks, voice, 1);
    const bool marked = items.byte(Ramp_Marks, voice) == 1;
    items.set_byte(Ramp_Marks, voice, marked ? 0 : 1);
    return !marked;
}

uint8_t next_stage(const Shared_Items& items, uint8_t voice)
{
    const uint8_t jump = items.byte(Stage_Jumps, voice);
    if (jump != 0) {
        items.set_byte(Stage_Jumps, voice, 0);
        return static_cast<uint8_t>(jump - 1);
    }
    const uint8_t stage = items.byte(Envelope_Stages, voice);
    return stage == Stage_Last ? stage : static_cast<uint8_t>(stage + 1);
}

// The voice plays on to the end of its sample (its start when backward) and raises a
// wave-table interrupt there.
uint8_t play_to_end(const Shared_Items& items, uint8_t voice, uint16_t sample, uint8_t volume)
{
    const uint8_t control = (items.byte(Voice_Controls, voice) & ~Voice_Loop) | Voice_Wave_Irq;
    items.set_byte(Voice_Controls, voice, control);
    if (items.byte(Sample_Modes, sample) & Mode_Backward) {
        write_register16(Reg_Start_Low, items.word(Sample_Start_Low, sample));
        write_register16(Reg_Start_High, items.word(Sample_Start_High, sample));
    } else {
        write_register16(Reg_End_Low, items.word(Sample_End_Low, sample));
        write_register16(Reg_End_High, items.word(Sample_End_High, sample));
    }
    write_register8(Reg_Voice_Control, control);
    SNDVIRTD_IO_Delay();
    return volume & ~(Ramp_Irq_Pending | Ramp_Irq);
}

// The level holds; with a tremolo it swings between the tremolo's start and end.
uint8_t sustain(const Shared_Items& items, uint8_t voice, uint16_t sample, uint8_t volume)
{
    volume &= ~Ramp_Irq;
    if (items.byte(Sample_Tremolo, sample) == 0)
        return volume;
    const auto start = static_cast<uint8_t>(items.word(Tremolo_Starts, voice));
    volume = current_volume() > start ? (volume | Ramp_Decreasing) : (volume & ~Ramp_Decreasing);
    write_register8(Reg_Ramp_Rate, static_cast<uint8_t>(items.word(Tremolo_Rates, voice)));
    write_register8(Reg_Ramp_Start, start);
    write_register8(Reg_Ramp_End, static_cast<uint8_t>(items.word(Tremolo_Ends, voice)));
    return volume | Ramp_Loop | Ramp_Back_And_Forth;
}

// One ramp from the level before the stage to the stage's own level. Stage 0 has no stage
// before it: it starts from where the voice's volume is.
uint8_t ramp_to_stage(const Shared_Items& items, uint8_t voice, uint16_t sample, uint8_t stage, uint8_t volume)
{
    write_register8(Reg_Ramp_Rate, items.rate(stage, sample));
    const uint8_t target = scaled_level(items.level(stage, sample), items.word(Volume_Scales, voice));
    const bool decreasing = stage == 0 ? current_volume() > target
                                       : items.level(stage - 1u, sample) > items.level(stage, sample);
    write_register8(decreasing ? Reg_Ramp_Start : Reg_Ramp_End, target);
    return decreasing ? (volume | Ramp_Decreasing) : (volume & ~Ramp_Decreasing);
}

}  // namespace

void envelope_step(const Shared_Items& items, uint8_t voice)
{
    const uint16_t position = items.word(Row_Positions, voice);
    if (position >= Row_Length)
        return;
    const uint16_t sample = items.word(Sample_Rows, voice * Row_Length + position);
    if (!items.has_sample(sample) || !ramp_done(items, voice))
        return;
    const uint8_t stage = next_stage(items, voice);
    items.set_byte(Envelope_Stages, voice, stage);
    uint8_t volume = items.byte(Volume_Controls, voice);
    if (stage >= Stage_Over)
        volume = play_to_end(items, voice, sample, volume);
    else if (stage == Stage_Sustain && (items.byte(Sample_Modes, sample) & Mode_Sustain))
        volume = sustain(items, voice, sample, volume);
    else
        volume = ramp_to_stage(items, voice, sample, stage, volume);
    volume &= ~Ramp_Irq_Pending;
    items.set_byte(Volume_Controls, voice, volume);
    write_register8(Reg_Volume_Control, volume);
}

}  // namespace sndvirtd
