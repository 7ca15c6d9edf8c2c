/*
 * Services the card's interrupt. The status is read once, then up to eight passes serve voice
 * interrupts, then DMA, then the card's own codec. Another pass runs only when a status re-read
 * after DMA or codec work still shows something pending. End of interrupt is signalled after the
 * loop in every case. Work for the Windows driver is handed over by scheduling events, and shared
 * items are touched only once a registration exists.
 */
#include <algorithm>
#include <optional>

#include "resident/card_io.h"
#include "resident/events.h"
#include "resident/resident_data.h"
#include "resident/voice_service.h"
#include "sndvirtd.h"
#include "vmm/ports.h"
#include "vmm/services.h"

namespace sndvirtd {

namespace {

// read_status masks off the low two bits, so a status of 0x03 alone counts as nothing pending.
constexpr uint8_t Status_Ignored = 0x03;
constexpr uint8_t Status_Wave = 0x20;
constexpr uint8_t Status_Ramp = 0x40;
constexpr uint8_t Status_Dma = 0x80;
constexpr uint8_t Source_Voice = 0x1F;
constexpr uint8_t Source_Ramp_Clear = 0x40;  // clear: a ramp interrupt is pending
constexpr uint8_t Source_Wave_Clear = 0x80;  // clear: a wave-table interrupt is pending
// When both clear-flags are set, no voice interrupt is pending. For example, source 0x45 has the
// wave flag clear and the ramp flag set, so voice 5 gets wave service only.
constexpr uint8_t Source_None = 0xC0;
constexpr uint8_t Codec_Pending = 0x01;
constexpr uint8_t Codec_Interrupts_Register = 0x18;
constexpr uint8_t Codec_Interrupt_Mask = 0x70;

// Bounds that keep a card that never stops signalling from holding the handler for ever.
constexpr int Source_Reads_Per_Pass = 2 * Voice_Count_Max;
constexpr int Passes = 8;
constexpr int Codec_Rounds = 8;

// This is per-interrupt state. The served flags give the stream voice and voice 0 at most one half
// switch or end each per hardware interrupt.
struct Handler_Run {
    uint32_t vm;
    std::optional<Shared_Items> items;  // none until the Windows driver has registered them
    uint8_t status = 0;
    bool stream_voice_served = false;
    bool voice0_served = false;
};

enum class Next { Voices, Go_On };

void read_status(Handler_Run& run) { run.status = vmm::inp(resident.ports[Irq_Status]) & ~Status_Ignored; }

void wave_interrupt(Handler_Run& run, uint8_t voice)
{
    const Shared_Items& items = *run.items;
    // With a codec, every voice, including the stream voice and voice 0, just gets voice_end. A
    // second wave interrupt for the stream voice or voice 0 in the same run matches no branch and
    // does nothing.
    if ((resident.card_flags & Card_Codec) || (voice != Stream_Voice && voice != 0)) {
        voice_end(items, voice);
    } else if (voice == Stream_Voice && !run.stream_voice_served) {
        run.stream_voice_served = true;
        items.set_byte(Stream_Voice_Served, 0, Stream_Voice);
        stream_half(items);
        schedule_stream_event(run.vm);
    } else if (voice == 0 && !run.voice0_served) {
        run.voice0_served = true;
        items.set_byte(Voice0_Served, 0, 0);
        voice0_end(items);
        schedule_stream_event(run.vm);
    }
}

void serve_voices(Handler_Run& run)
{
    if (!(run.status & (Status_Wave | Status_Ramp)))
        return;
    // Without a registration the source register is still read until it is clear or the bound is
    // reached, but no voice is served.
    uint8_t source = read_register8(Reg_Interrupt_Source);
    for (int reads = 1; (source & Source_None) != Source_None; ++reads) {
        if (run.items) {
            const uint8_t voice = source & Source_Voice;
            select_voice(voice);
            if (!(source & Source_Wave_Clear))
                wave_interrupt(run, voice);
            if (!(source & Source_Ramp_Clear))
                envelope_step(*run.items, voice);
        }
        // There are at most 64 reads per pass (2 × 32 voices). Sources left over are served only
        // if a later pass runs.
        if (reads == Source_Reads_Per_Pass)
            break;
        source = read_register8(Reg_Interrupt_Source);
    }
    if (run.items) {
        // The count is capped at 32, so the fill stays inside the 32 bytes that registration
        // checked for this item.
        run.items->clear_bytes(Ramp_Marks, std::min<uint32_t>(run.items->byte(Voice_Count), Voice_Count_Max));
    }
}

// Without a codec one DMA event at a time; with a codec one at every terminal count.
Next serve_dma(Handler_Run& run)
{
    if (!(run.status & Status_Dma))
        return Next::Go_On;
    read_register8(Reg_Dma_Control);
    if (!(resident.card_flags & Card_Codec)) {
        if (resident.dma_event_pending)
            return Next::Go_On;
        resident.dma_event_pending = 1;
    }
    schedule_event(SNDVIRTD_DMA_Event, run.vm);
    read_status(run);
    // The status is re-read after scheduling. If it is nonzero, another pass follows and the codec
    // is skipped for this pass.
    return run.status ? Next::Voices : Next::Go_On;
}

bool codec_pending() { return vmm::inp(resident.codec_ports[Codec_Status]) & Codec_Pending; }

// The card's own codec: its pending interrupts are noted for the Windows driver and cleared.
Next serve_codec(Handler_Run& run)
{
    if (!(resident.card_flags & Card_Own_Codec) || !codec_pending())
        return Next::Go_On;
    for (int round = 0; round < Codec_Rounds; ++round) {
        vmm::outp(resident.codec_ports[Codec_Index], Codec_Interrupts_Register);
        const uint8_t bits = vmm::inp(resident.codec_ports[Codec_Data]) & Codec_Interrupt_Mask;
        if (run.items)
            run.items->set_byte(Codec_Interrupt_Bits, 0, run.items->byte(Codec_Interrupt_Bits) | bits);
        // The complement of the bits read is written back to clear them; for example, bits 0x30
        // are written as 0xCF.
        vmm::outp(resident.codec_ports[Codec_Data], static_cast<uint8_t>(~bits));
        schedule_stream_event(run.vm);
        read_status(run);
        if (run.status)
            return Next::Voices;
        if (!codec_pending())
            break;
    }
    return Next::Go_On;
}

}  // namespace

void SNDVIRTD_Hw_Int(uint32_t irq_handle, uint32_t vm)
{
    Handler_Run run{vm, std::nullopt};
    if (const Registration* r = resident.registrations.current())
        run.items.emplace(*r);
    read_status(run);
    for (int pass = 0; pass < Passes; ++pass) {
        serve_voices(run);
        if (serve_dma(run) == Next::Voices || serve_codec(run) == Next::Voices)
            continue;
        break;
    }
    vmm::VPICD_Phys_EOI(irq_handle);
}

}  // namespace sndvirtd
