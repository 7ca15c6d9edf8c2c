#pragma once
// A busy moment of the card: every voice's ramp has stopped with its envelope under way, the
// stream voice and voice 0 reached their ends, a DMA terminal count, and with the card's own
// codec a codec interrupt.
#include "running_driver.h"

inline void prepare_envelopes(Windows_Driver& w)
{
    for (uint8_t v = 0; v < 32; ++v) {
        w.set_word(sndvirtd::Volume_Scales, v, 255);
        w.set_word(sndvirtd::Sample_Rows, v * sndvirtd::Row_Length, v % Windows_Driver::Samples);
        w.set_byte(sndvirtd::Volume_Controls, v, 0x20);
    }
    for (uint8_t stage = 0; stage < 6; ++stage)
        for (uint16_t s = 0; s < Windows_Driver::Samples; ++s) {
            w.set_rate(stage, s, 0x20);
            w.set_level(stage, s, static_cast<uint8_t>(stage % 2 ? 200 : 100));
        }
}

// The Windows driver started a ramp with its interrupt on in every voice.
inline void start_all_ramps(Running_Driver& d)
{
    for (uint8_t v = 0; v < 32; ++v) {
        d.card.voice(v).regs[0x0D] = 0x20;
        d.card.voice(v).ramp_running = true;
    }
}

// Every voice stops its ramp at an envelope stage from 0 to 4.
inline void stop_all_ramps(Running_Driver& d)
{
    start_all_ramps(d);
    for (uint8_t v = 0; v < 32; ++v) {
        d.windows.set_byte(sndvirtd::Envelope_Stages, v, static_cast<uint8_t>(v % 5));
        d.card.complete_ramp(v);
    }
}

inline void make_card_busy(Running_Driver& d)
{
    stop_all_ramps(d);
    d.card.raise_wave_interrupt(2);
    d.card.raise_wave_interrupt(0);
    d.card.raise_wave_interrupt(9);
    d.card.raise_dma_terminal_count();
    d.card.raise_codec_interrupt(0x30);
}
