/*
 * Tests the resident interrupt handler by raising events on the card model and calling
 * d.interrupt(). Each test then checks the register writes, the log of port accesses and services,
 * the bytes the handler leaves in the Windows driver's items, and the events it queues.
 * run_events() then runs those events and counts the callbacks they make.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "card_probe.h"
#include "running_driver.h"

using namespace sndvirtd;
using W = wavecard::RegisterWrite;
using ::testing::ElementsAre;

namespace {

// The log line every handled interrupt is expected to end with.
constexpr char Eoi[] = "VPICD_Phys_EOI 0xF1000B";

std::size_t count_lines(vmm::Log& log, const std::string& line)
{
    std::size_t n = 0;
    for (const std::string& l : log.lines())
        n += l == line;
    return n;
}

// Four interrupts on voice 2 alternate between the two write sequences in halves while the toggle
// flips. Only one event stays queued, because stream_event_pending holds back the others until the
// callback runs.
TEST(StreamVoice, AlternatesHalvesWithOneEventPending)
{
    const struct {
        uint16_t width;
        W first_high, first_low, second_high, second_low;
    } cases[] = {{1, {2, 0x04, 0x0020}, {2, 0x05, 0x1400}, {2, 0x04, 0x003F}, {2, 0x05, 0xEC00}},
                 {2, {2, 0x04, 0x0010}, {2, 0x05, 0x1E00}, {2, 0x04, 0x001F}, {2, 0x05, 0xE200}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        Running_Driver d;
        Windows_Driver& w = d.windows;
        w.call(6, {}, 4096);
        w.set_word(Stream_Data_Width, 0, c.width);
        w.set_byte(Stream_Half_Toggle, 0, 1);
        w.set_byte(Stream_Voice_Control, 0, 0x28);
        w.set_byte(Stream_Volume_Control, 0, 0x24);
        w.set_byte(Sampling_Control, 0, 0x10);
        const std::vector<W> halves[] = {
            {c.second_high, c.second_low, {2, 0x00, 0x20}, {2, 0x0D, 0x20}},
            {{2, 0x49, 0x11}, c.first_high, c.first_low, {2, 0x00, 0x03}, {2, 0x0D, 0x07}, {2, 0x0A, 0},
             {2, 0x0B, 0}, {2, 0x02, 0}, {2, 0x03, 0}, {2, 0x00, 0x20}},
            {c.second_high, c.second_low, {2, 0x00, 0x20}, {2, 0x0D, 0x03}},
            {{2, 0x49, 0x11}, c.first_high, c.first_low, {2, 0x00, 0x03}, {2, 0x0D, 0x07}, {2, 0x0A, 0},
             {2, 0x0B, 0}, {2, 0x02, 0}, {2, 0x03, 0}, {2, 0x00, 0x20}},
        };
        for (int n = 0; n < 4; ++n) {
            SCOPED_TRACE(n);
            // Set to a different value first, so the handler is seen writing 2.
            w.set_byte(Stream_Voice_Served, 0, 0xEE);
            const std::size_t from = d.write_count();
            d.card.raise_wave_interrupt(2);
            d.interrupt();
            EXPECT_EQ(d.writes_from(from), halves[n]);
            // The toggle starts at 1, so after n = 0 it reads 0 and after n = 1 it reads 1.
            EXPECT_EQ(w.byte(Stream_Half_Toggle), n % 2);
            EXPECT_EQ(w.byte(Stream_Voice_Served), 2);
        }
        EXPECT_EQ(d.pending_events(), 1u);
        EXPECT_EQ(d.run_events(), 1u);
        EXPECT_EQ(w.stream_calls, 1);
        EXPECT_EQ(resident.stream_event_pending, 0);
    }
}

// The log shows the second Call_Priority_VM_Event between Resume_Exec and End_Nest_Exec, so the
// handler can schedule a new event while the first callback still runs, and a second callback
// follows.
TEST(StreamVoice, InterruptDuringTheCallbackSchedulesTheNextEvent)
{
    Running_Driver d;
    d.windows.on_stream = [&] {
        if (d.windows.stream_calls == 1) {
            d.card.raise_wave_interrupt(2);
            d.interrupt();
        }
    };
    d.card.raise_wave_interrupt(2);
    d.interrupt();
    EXPECT_EQ(d.run_events(), 2u);
    EXPECT_EQ(d.windows.stream_calls, 2);
    EXPECT_THAT(d.log().services(),
                ElementsAre("Get_Sys_VM_Handle", "Call_Priority_VM_Event", "VPICD_Phys_EOI", "Save_Client_State",
                            "Begin_Nest_Exec", "Simulate_Far_Call", "Resume_Exec", "Get_Sys_VM_Handle",
                            "Call_Priority_VM_Event", "VPICD_Phys_EOI", "End_Nest_Exec", "Restore_Client_State",
                            "Save_Client_State", "Begin_Nest_Exec", "Simulate_Far_Call", "Resume_Exec",
                            "End_Nest_Exec", "Restore_Client_State"));
}

// The driver gives up after 1024 reads of the sampling port. It carries on with the half and
// leaves Sampling_Control as it was, and the interrupt still ends with the EOI.
TEST(StreamVoice, SamplingThatNeverGetsReadyIsNotRestarted)
{
    Running_Driver d;
    d.card.sampling_ready = false;
    d.windows.set_byte(Sampling_Control, 0, 0x10);
    d.card.raise_wave_interrupt(2);
    d.interrupt();
    EXPECT_EQ(count_lines(d.log(), "inp 0x325 -> 0x0"), 1024u);
    EXPECT_EQ(d.writes_from(0).front(), (W{2, 0x04, 0x0040}));  // the rest of the half goes on
    EXPECT_EQ(d.windows.byte(Sampling_Control), 0x10);
    EXPECT_EQ(d.windows.byte(Stream_Half_Toggle), 1);
    EXPECT_EQ(d.log().lines().back(), Eoi);
}

// Mode 1 makes one write and no delay; mode 0 makes two writes with 7 delay reads between. Both
// clear Voice0_Served and queue one event, which makes a stream callback.
TEST(VoiceZero, KeepsRunningOrStopsByItsMode)
{
    const struct {
        uint8_t mode, control;
        std::vector<W> writes;
        uint32_t delay_reads;
    } cases[] = {{1, 0x2B, {{0, 0x00, 0x0B}}, 0}, {0, 0x28, {{0, 0x00, 0x2A}, {0, 0x00, 0x03}}, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        Running_Driver d;
        d.windows.set_byte(Voice0_Mode, 0, c.mode);
        d.windows.set_byte(Voice0_Served, 0, 0xEE);
        d.card.voice(0).regs[0x00] = c.control;
        d.card.raise_wave_interrupt(0);
        d.interrupt();
        EXPECT_EQ(d.writes_from(0), c.writes);
        EXPECT_EQ(d.card.delay_reads(), c.delay_reads);
        EXPECT_EQ(d.windows.byte(Voice0_Served), 0);
        EXPECT_EQ(d.pending_events(), 1u);
        d.run_events();
        EXPECT_EQ(d.windows.stream_calls, 1);
    }
}

// With a separate codec both voices get the single write any voice gets, their served bytes stay
// untouched and nothing is queued.
TEST(Codec, StreamVoiceAndVoiceZeroEndLikeAnyVoice)
{
    for (uint8_t voice : {2, 0}) {
        SCOPED_TRACE(voice);
        Running_Driver d(Codec_Fitted::Separate);
        d.windows.set_byte(Voice_Controls, voice, 0x28);
        d.windows.set_byte(Stream_Voice_Served, 0, 0xEE);
        d.windows.set_byte(Voice0_Served, 0, 0xEE);
        d.card.raise_wave_interrupt(voice);
        d.interrupt();
        EXPECT_EQ(d.writes_from(0), (std::vector<W>{{voice, 0x00, 0x08}}));
        EXPECT_EQ(d.windows.byte(Stream_Voice_Served), 0xEE);
        EXPECT_EQ(d.windows.byte(Voice0_Served), 0xEE);
        EXPECT_EQ(d.pending_events(), 0u);
    }
}

// Both setups acknowledge each terminal count. Without a codec dma_event_pending merges the two
// into one event; with a codec each queues its own event and the flag stays 0.
TEST(Dma, TerminalCountEventGuardedOnlyWithoutACodec)
{
    const struct {
        Codec_Fitted codec;
        std::size_t events;
    } cases[] = {{Codec_Fitted::None, 1}, {Codec_Fitted::Separate, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.events);
        Running_Driver d(c.codec);
        for (int n = 0; n < 2; ++n) {
            d.card.raise_dma_terminal_count();
            d.interrupt();
        }
        EXPECT_EQ(count_lines(d.log(), "outp 0x323 0x41"), 2u);
        EXPECT_EQ(d.pending_events(), c.events);
        EXPECT_EQ(resident.dma_event_pending, c.events == 1 ? 1 : 0);
        EXPECT_EQ(d.run_events(), c.events);
        EXPECT_EQ(d.windows.dma_calls, static_cast<int>(c.events));
        EXPECT_EQ(resident.dma_event_pending, 0);
    }
}

// Log positions show the order: voice, DMA, codec, then the EOI as the very last entry.
TEST(Handler, ServesVoicesThenDmaThenCodecThenEndsTheInterrupt)
{
    Running_Driver d(Codec_Fitted::On_Card);
    d.card.raise_wave_interrupt(7);
    d.card.raise_dma_terminal_count();
    d.card.raise_codec_interrupt(0x10);
    d.interrupt();
    vmm::Log& log = d.log();
    const std::size_t voice = log.find("outp 0x322 0x7");
    const std::size_t dma = log.find("outp 0x323 0x41");
    const std::size_t codec = log.find("outp 0x32C 0x18");
    const std::size_t eoi = log.find(Eoi);
    EXPECT_LT(voice, dma);
    EXPECT_LT(dma, codec);
    EXPECT_LT(codec, eoi);
    EXPECT_EQ(eoi, log.entries().size() - 1);
}

TEST(Codec, CardsOwnCodecInterruptBits)
{
    Running_Driver d(Codec_Fitted::On_Card);
    // New bits are ORed into what is there: 0x20 | 0x50 gives 0x70.
    d.windows.set_byte(Codec_Interrupt_Bits, 0, 0x20);
    d.card.raise_codec_interrupt(0x50);
    d.interrupt();
    EXPECT_EQ(d.windows.byte(Codec_Interrupt_Bits), 0x70);
    EXPECT_EQ(count_lines(d.log(), "outp 0x32C 0x18"), 1u);
    EXPECT_EQ(count_lines(d.log(), "outp 0x32D 0xAF"), 1u);
    EXPECT_EQ(d.card.codec.regs[24], 0);
    EXPECT_EQ(d.pending_events(), 1u);
    d.run_events();
    EXPECT_EQ(d.windows.stream_calls, 1);
}

TEST(Handler, TimerBitsAloneTouchNoRegister)
{
    // 0x03 is tried alongside the timer bits; in each case the handler reads two ports and ends,
    // with no write.
    for (uint8_t timers : {0x04, 0x08, 0x0C, 0x03}) {
        SCOPED_TRACE(timers);
        Running_Driver d(Codec_Fitted::On_Card);
        d.card.timer_status = timers;
        d.interrupt();
        EXPECT_THAT(d.log().lines(), ElementsAre("inp 0x226 -> " + vmm::hex(timers), "inp 0x32E -> 0x0", Eoi));
    }
}

TEST(Handler, CardThatNeverLetsGoStillEndsTheInterrupt)
{
    // An interrupt source register that never says "nothing pending".
    {
        Running_Driver d;
        // A source that never clears is served 64 times and then left.
        d.card.stuck_interrupt_source = 0x45;  // voice 5's wave-table interrupt
        d.interrupt();
        EXPECT_EQ(count_lines(d.log(), "outp 0x323 0x8F"), 64u);
        EXPECT_EQ(d.log().lines().back(), Eoi);
    }
    // A codec whose interrupt never clears, alone and with a status that stays nonzero.
    for (uint8_t timers : {0x00, 0x04}) {
        SCOPED_TRACE(timers);
        Running_Driver d(Codec_Fitted::On_Card);
        Card_Probe probe(d.driver.bench.machine, d.card);
        probe.stuck_reads[0x32E] = 0x01;
        d.card.timer_status = timers;
        d.interrupt();
        EXPECT_EQ(count_lines(d.log(), "outp 0x32C 0x18"), 8u);
        EXPECT_EQ(d.log().lines().back(), Eoi);
        EXPECT_EQ(d.pending_events(), 1u);
    }
}

TEST(Handler, BeforeRegistrationOnlyAcknowledges)
{
    for (Codec_Fitted codec : {Codec_Fitted::None, Codec_Fitted::On_Card}) {
        // false leaves the driver unregistered: the handler acknowledges and clears the card
        // through port writes alone, selects no voice and makes no register write.
        Running_Driver d(codec, false);
        d.card.raise_wave_interrupt(2);
        d.card.raise_wave_interrupt(0);
        d.card.raise_ramp_interrupt(5);
        d.card.raise_dma_terminal_count();
        d.card.raise_codec_interrupt(0x40);
        d.interrupt();
        EXPECT_TRUE(d.card.register_writes().empty());
        EXPECT_EQ(d.card.pending_voice_interrupts(), 0u);
        EXPECT_EQ(d.card.status(), 0);
        EXPECT_EQ(count_lines(d.log(), "outp 0x323 0x8F"), 4u);
        // find returns the entry count when no line matches.
        EXPECT_EQ(d.log().find("outp 0x322"), d.log().entries().size());  // no voice selected
        EXPECT_EQ(d.log().lines().back(), Eoi);
        // The DMA event, and with the codec the stream event.
        const std::size_t queued = d.pending_events();
        EXPECT_EQ(queued, codec == Codec_Fitted::None ? 1u : 2u);
        if (codec == Codec_Fitted::On_Card) {
            EXPECT_EQ(d.card.codec.regs[24], 0);
        }
        // The events call nothing that was never registered, and still clear their flags.
        d.log().clear();
        // Events run with no Save_Client_State, so nothing is called, yet both pending flags
        // clear.
        EXPECT_EQ(d.run_events(), queued);
        EXPECT_EQ(d.log().count("Save_Client_State"), 0u);
        EXPECT_EQ(resident.dma_event_pending, 0);
        EXPECT_EQ(resident.stream_event_pending, 0);
    }
}

}  // namespace
