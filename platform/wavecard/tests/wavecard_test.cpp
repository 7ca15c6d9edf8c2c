/*
 * Tests the simulated sound card through the port services, with the card at base 0x240 on IRQ 5.
 * A card register is reached by writing a voice and a register number to the select ports, then
 * using the data ports. Other tests cover the queue of interrupt sources, the sampling control, a
 * separate codec and the card's own codec, MIDI input with its NMI, and ports that answer nothing.
 * Misusing the card's registers raises a SimulationError.
 */
#include <gtest/gtest.h>

#include "vmm/services.h"
#include "wavecard/bench.h"

namespace {

using vmm::inp;
using vmm::inpw;
using vmm::outp;
using vmm::outpw;
using wavecard::RegisterWrite;

class Card : public ::testing::Test {
protected:
    Card() : bench(0x240, 5) {}
    // Port 0x342 takes the voice and 0x343 the register; both stay selected for later data
    // accesses.
    void select(uint8_t voice, uint8_t reg)
    {
        outp(0x342, voice);
        outp(0x343, reg);
    }
    wavecard::Bench bench;
    wavecard::WaveCard& card = bench.card;
};

TEST_F(Card, VoiceRegistersThroughSelectAndData)
{
    select(3, 0x04);
    outpw(0x344, 0x001F);
    select(3, 0x0D);
    outp(0x345, 0x20);  // bits 0 and 1 clear: the ramp runs
    EXPECT_TRUE(card.voice(3).ramp_running);
    select(3, 0x8D);
    // While the ramp runs, bits 0 and 1 read clear; complete_ramp sets them.
    EXPECT_EQ(inp(0x345) & 0x03, 0);
    card.complete_ramp(3);
    EXPECT_EQ(inp(0x345) & 0x03, 0x03);
    card.voice(3).regs[0x09] = 0x7F30;
    select(3, 0x89);
    EXPECT_EQ(inpw(0x344), 0x7F30);
    // Only port writes are recorded, with voice, register and value; the reads and the direct
    // change to regs do not appear.
    EXPECT_EQ(card.register_writes(), (std::vector<RegisterWrite>{{3, 0x04, 0x001F}, {3, 0x0D, 0x20}}));

    select(3, 0x04);
    EXPECT_THROW(outp(0x345, 1), vmm::SimulationError);  // a 16-bit register
    select(3, 0x0E);
    EXPECT_THROW(outp(0x345, 1), vmm::SimulationError);  // not a register the card has
    // Selecting voice 32 raises an error.
    EXPECT_THROW(outp(0x342, 32), vmm::SimulationError);
}

TEST_F(Card, InterruptSourcesInOrderOfArrival)
{
    card.raise_wave_interrupt(2);
    card.complete_ramp(7);  // ramp interrupt disabled: nothing queued
    card.voice(7).regs[0x0D] = 0x20;
    card.complete_ramp(7);
    card.raise_ramp_interrupt(2);  // joins voice 2's entry
    card.raise_dma_terminal_count();
    card.timer_status = 0x0C;
    // Port 0x246 reads 0xEC while sources are pending, and 0x0C once they have all been read and
    // acknowledged.
    EXPECT_EQ(inp(0x246), 0xEC);
    select(0, 0x8F);
    EXPECT_EQ(inp(0x345), 0x02);         // voice 2: wave and ramp pending
    EXPECT_EQ(inp(0x345), 0x80 | 0x07);  // voice 7: ramp only
    EXPECT_EQ(inp(0x345), 0xC0);         // nothing more
    outp(0x343, 0x41);
    EXPECT_EQ(inp(0x345) & 0x40, 0x40);  // reading acknowledges the terminal count
    EXPECT_EQ(inp(0x246), 0x0C);
    card.stuck_interrupt_source = 0x45;
    outp(0x343, 0x8F);
    // With stuck_interrupt_source set, every read gives that same value.
    EXPECT_EQ(inp(0x345), 0x45);
    EXPECT_EQ(inp(0x345), 0x45);
}

TEST_F(Card, SamplingControlShowsReadyBit)
{
    outp(0x343, 0x49);
    outp(0x345, 0x01);
    // Bit 6 shows the ready state on top of the written 0x01; clearing sampling_ready hides it.
    EXPECT_EQ(inp(0x345), 0x41);
    card.sampling_ready = false;
    EXPECT_EQ(inp(0x345), 0x01);
}

TEST_F(Card, CodecBusyIdentificationAndInterrupts)
{
    card.add_separate_codec(0x530);
    card.codec.busy_reads = 2;
    card.codec.identification = 0x0A;
    // The codec at 0x530 reads 0x80 for as many reads as busy_reads, then shows the index last
    // written there.
    EXPECT_EQ(inp(0x530), 0x80);
    EXPECT_EQ(inp(0x530), 0x80);
    outp(0x530, 0x0C);
    EXPECT_EQ(inp(0x530), 0x0C);
    // With index 0x0C selected, port 0x531 gives the identification in its low bits.
    EXPECT_EQ(inp(0x531) & 0x0F, 0x0A);
    EXPECT_EQ(inp(0x532), 0x00);
    card.raise_codec_interrupt(0x50);
    // Bit 0 of port 0x532 shows a pending codec interrupt.
    EXPECT_EQ(inp(0x532), 0x01);
    outp(0x530, 0x18);
    EXPECT_EQ(inp(0x531) & 0x70, 0x50);
    outp(0x531, 0xAF);  // bits 4 and 6 written clear
    EXPECT_EQ(inp(0x531) & 0x70, 0x00);
    // Clearing those bits also clears the pending bit on 0x532.
    EXPECT_EQ(inp(0x532), 0x00);
}

TEST_F(Card, OwnCodecAnswersOnlyWhereEnabled)
{
    card.add_card_codec();
    // Until 0x42 is written to port 0x346, port 0x32C answers nothing and reads 0xFF.
    EXPECT_EQ(inp(0x32C), 0xFF);
    outp(0x346, 0x42);
    EXPECT_EQ(card.codec_index_port(), 0x32C);
    EXPECT_EQ(inp(0x32C), 0x00);
}

TEST_F(Card, MidiBytesWithNmiAndQuietPorts)
{
    bench.receive_midi_byte(0x90);  // the NMI reaches the system's handler
    EXPECT_EQ(bench.machine.system_nmi_calls(), 1u);
    EXPECT_EQ(inp(0x340), 0x01);
    // Bit 0 of port 0x340 shows a waiting byte; reading 0x341 takes the byte and clears the bit.
    EXPECT_EQ(inp(0x341), 0x90);
    EXPECT_EQ(inp(0x340), 0x00);
    EXPECT_EQ(inp(0x746), 0xFF);  // board revision not set
    card.board_revision = 0x06;
    EXPECT_EQ(inp(0x746), 0x06);
    EXPECT_EQ(inp(0x3F0), 0xFF);
    inp(wavecard::Delay_Port);
    // Reads of the delay port are only counted.
    EXPECT_EQ(card.delay_reads(), 1u);
}

}  // namespace
