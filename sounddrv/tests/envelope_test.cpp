/*
 * Walks voice 5 through its volume envelope on the card model. The fixture lays out the voice's
 * sample, rates and levels in the Windows driver's items; each completed ramp is then delivered as
 * an interrupt, and the card register writes it caused are compared. Register 0x06 takes the rate,
 * 0x07 takes the level when going down and 0x08 when going up, and 0x0D takes the volume-control
 * image. The stage and ramp mark are read back from the items. VoiceEnd covers a wave-table
 * interrupt ending a voice, with or without a fade.
 */
#include <gtest/gtest.h>

#include "card_probe.h"
#include "running_driver.h"

using namespace sndvirtd;
using W = wavecard::RegisterWrite;

namespace {

constexpr uint8_t V = 5;        // the voice
constexpr uint16_t S = 3;       // the sample it plays
constexpr uint16_t Pos = 2;     // at this position of its row
// One level per stage; the values go up, then down, then stay equal from stage 2 to 3.
constexpr uint8_t Levels[6] = {100, 200, 150, 150, 60, 20};

class Envelope : public ::testing::Test {
protected:
    Envelope()
    {
        w.set_word(Sample_Rows, V * Row_Length + Pos, S);
        w.set_word(Row_Positions, V, Pos);
        w.set_word(Volume_Scales, V, 255);
        for (uint8_t stage = 0; stage < 6; ++stage) {
            // Rates 0x11 to 0x16 differ by stage, so each rate written shows which stage's table
            // was read.
            w.set_rate(stage, S, static_cast<uint8_t>(0x11 + stage));
            w.set_level(stage, S, Levels[stage]);
        }
        w.set_byte(Volume_Controls, V, 0x20);
        w.set_byte(Voice_Controls, V, 0x08);
        w.set_word(Sample_Start_Low, S, 0x0400);
        w.set_word(Sample_Start_High, S, 0x0001);
        w.set_word(Sample_End_Low, S, 0x1200);
        w.set_word(Sample_End_High, S, 0x0034);
        // The Windows driver started the first ramp.
        d.card.voice(V).regs[0x0D] = 0x20;
        d.card.voice(V).ramp_running = true;
    }
    // The voice's ramp reaches its target; the register writes its interrupt caused.
    std::vector<W> ramp_done()
    {
        // Writes are collected from the count taken before the ramp completes, so only this
        // interrupt's writes are returned.
        const std::size_t from = d.write_count();
        d.card.complete_ramp(V);
        d.interrupt();
        return d.writes_from(from);
    }
    uint8_t stage() const { return w.byte(Envelope_Stages, V); }

    Running_Driver d;
    Windows_Driver& w = d.windows;
};

TEST_F(Envelope, RunsThroughAllStagesToTheSamplesEnd)
{
    // 0x20 in 0x0D ramps up with its interrupt and 0x60 adds Ramp_Decreasing; the step from stage
    // 5 writes no level and sets the sample's end instead.
    const std::vector<W> steps[] = {
        {{V, 0x06, 0x12}, {V, 0x08, 200}, {V, 0x0D, 0x20}},  // up from 100
        {{V, 0x06, 0x13}, {V, 0x07, 150}, {V, 0x0D, 0x60}},  // down from 200
        {{V, 0x06, 0x14}, {V, 0x08, 150}, {V, 0x0D, 0x20}},  // equal levels count as up
        {{V, 0x06, 0x15}, {V, 0x07, 60}, {V, 0x0D, 0x60}},
        {{V, 0x06, 0x16}, {V, 0x07, 20}, {V, 0x0D, 0x60}},
        // Over: the voice plays to its sample's end with its wave-table interrupt on.
        {{V, 0x05, 0x1200}, {V, 0x04, 0x0034}, {V, 0x00, 0x20}, {V, 0x0D, 0x40}},
    };
    for (uint8_t n = 0; n < 6; ++n) {
        SCOPED_TRACE(n + 1);
        EXPECT_EQ(ramp_done(), steps[n]);
        EXPECT_EQ(stage(), n + 1);
        EXPECT_EQ(w.byte(Ramp_Marks, V), 0);
    }
    EXPECT_EQ(w.byte(Voice_Controls, V), 0x20);
    EXPECT_EQ(w.byte(Volume_Controls, V), 0x40);
    EXPECT_EQ(d.card.delay_reads(), 7u);
    // Its ramp interrupt is off now: a stopped ramp raises nothing more.
    d.card.complete_ramp(V);
    EXPECT_EQ(d.card.pending_voice_interrupts(), 0u);
}

TEST_F(Envelope, BackwardSampleEndsAtItsStart)
{
    // Mode 0x10 makes the run finish at the sample's start through registers 0x03 and 0x02, and
    // 0x0D becomes 0x00.
    w.set_byte(Sample_Modes, S, 0x10);
    w.set_byte(Envelope_Stages, V, 5);
    EXPECT_EQ(ramp_done(), (std::vector<W>{{V, 0x03, 0x0400}, {V, 0x02, 0x0001}, {V, 0x00, 0x20}, {V, 0x0D, 0x00}}));
}

TEST_F(Envelope, StageJumps)
{
    const struct {
        uint8_t stage, jump, next;
    } cases[] = {{2, 5, 4}, {5, 0, 6}, {4, 1, 0}, {255, 0, 255}};
    // Jump 0 moves on by one, jump 1 sends stage 4 back to 0, jump 5 takes stage 2 to 4, and stage
    // 255 does not move; each jump is cleared after use.
    for (const auto& c : cases) {
        SCOPED_TRACE(int{c.stage} * 1000 + c.jump);
        w.set_byte(Envelope_Stages, V, c.stage);
        w.set_byte(Stage_Jumps, V, c.jump);
        ramp_done();
        EXPECT_EQ(stage(), c.next);
        EXPECT_EQ(w.byte(Stage_Jumps, V), 0);
        d.card.voice(V).regs[0x0D] = 0x20;
        w.set_byte(Volume_Controls, V, 0x20);
    }
}

// Stage 0 starts from the voice's current volume: the top 8 bits of register 0x89.
TEST_F(Envelope, StageZeroRampsFromTheCurrentVolume)
{
    const struct {
        uint16_t volume;
        W target;
        uint8_t image;
    } cases[] = {{0xC800, {V, 0x07, 100}, 0x60}, {0x3000, {V, 0x08, 100}, 0x20}, {0x64F0, {V, 0x08, 100}, 0x20}};
    // 0xC800 gives 200, above the target 100, so the ramp goes down; 0x3000 gives 48 and goes up,
    // and 0x64F0 gives 100, equal to the target, and also goes up.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.volume);
        d.card.voice(V).regs[0x09] = c.volume;
        w.set_byte(Stage_Jumps, V, 1);
        EXPECT_EQ(ramp_done(), (std::vector<W>{{V, 0x06, 0x11}, c.target, {V, 0x0D, c.image}}));
        d.card.voice(V).regs[0x0D] = 0x20;
    }
}

TEST_F(Envelope, SustainHoldsWithOrWithoutTremolo)
{
    const struct {
        uint8_t tremolo;
        uint16_t volume;
        std::vector<W> writes;
    } cases[] = {
        {0, 0x6000, {{V, 0x0D, 0x40}}},  // the level holds
        {1, 0x6000, {{V, 0x06, 0x34}, {V, 0x07, 0x50}, {V, 0x08, 0xA0}, {V, 0x0D, 0x58}}},  // 0x60 above the start
        {1, 0x5000, {{V, 0x06, 0x34}, {V, 0x07, 0x50}, {V, 0x08, 0xA0}, {V, 0x0D, 0x18}}},
    };
    // With tremolo the rate and both bounds are written as their low bytes 0x34, 0x50 and 0xA0. A
    // volume of 0x60, above the start 0x50, adds Ramp_Decreasing to the 0x18 of
    // Ramp_Back_And_Forth and Ramp_Loop, while 0x50 leaves it off.
    w.set_byte(Sample_Modes, S, 0x20);
    w.set_word(Tremolo_Rates, V, 0x1234);
    w.set_word(Tremolo_Starts, V, 0x0550);
    w.set_word(Tremolo_Ends, V, 0x07A0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.volume + c.tremolo);
        w.set_byte(Sample_Tremolo, S, c.tremolo);
        w.set_byte(Envelope_Stages, V, 2);
        w.set_byte(Volume_Controls, V, 0x60);
        d.card.voice(V).regs[0x09] = c.volume;
        EXPECT_EQ(ramp_done(), c.writes);
        EXPECT_EQ(stage(), 3);
        d.card.voice(V).regs[0x0D] = 0x20;
    }
}

TEST_F(Envelope, LevelScaling)
{
    const struct {
        uint8_t before, level;
        uint16_t scale;
        W written;
    } cases[] = {
        {0, 200, 128, {V, 0x08, 100}},  {0, 10, 50, {V, 0x08, 8}},    {0, 200, 510, {V, 0x08, 144}},
        {250, 200, 255, {V, 0x07, 200}}, {200, 200, 255, {V, 0x08, 200}},
    };
    // Direction follows the unscaled levels: 250 to 200 goes down and 200 to 200 goes up.
    for (const auto& c : cases) {
        SCOPED_TRACE(int{c.level} * 1000 + c.scale);
        w.set_level(0, S, c.before);
        w.set_level(1, S, c.level);
        w.set_word(Volume_Scales, V, c.scale);
        w.set_byte(Envelope_Stages, V, 0);
        const std::vector<W> writes = ramp_done();
        ASSERT_EQ(writes.size(), 3u);
        EXPECT_EQ(writes[1], c.written);
        d.card.voice(V).regs[0x0D] = 0x20;
    }
}

TEST_F(Envelope, RampStillRunningOnlyEndsItsMark)
{
    w.set_byte(Voice_Count, 0, 0);  // so the handler clears no marks afterwards
    d.card.raise_ramp_interrupt(V);
    const std::size_t from = d.write_count();
    d.interrupt();
    // A ramp still running causes no writes and leaves the stage, yet the voice's own mark is
    // cleared.
    EXPECT_TRUE(d.writes_from(from).empty());
    EXPECT_EQ(stage(), 0);
    EXPECT_EQ(w.byte(Ramp_Marks, V), 0);
}

TEST_F(Envelope, TwoRampInterruptsInOneRunAdvanceOnce)
{
    Card_Probe probe(d.driver.bench.machine, d.card);
    bool stopped_once = false;
    // The ramp the step starts ends at once and interrupts again within the same run.
    probe.after_write = [&] {
        const auto& writes = d.card.register_writes();
        if (!stopped_once && !writes.empty() && writes.back() == W{V, 0x0D, 0x20}) {
            stopped_once = true;
            d.card.complete_ramp(V);
        }
    };
    ramp_done();
    EXPECT_TRUE(stopped_once);
    // The second interrupt arrives within the same handler run, yet the stage moves only from 0 to
    // 1 and nothing stays pending.
    EXPECT_EQ(stage(), 1);
    EXPECT_EQ(d.card.pending_voice_interrupts(), 0u);
}

TEST_F(Envelope, OutOfRangeIndexesFromTheTable)
{
    // A row position past the row skips the step.
    w.set_word(Row_Positions, V, Row_Length);
    EXPECT_TRUE(ramp_done().empty());
    EXPECT_EQ(stage(), 0);
    // A voice count above 32 clears 32 marks and nothing beyond them.
    w.set_word(Row_Positions, V, Pos);
    w.set_byte(Voice_Count, 0, 200);
    w.set_byte(Ramp_Marks, 31, 1);
    w.set_byte(Sample_Modes, 0, 0x77);  // the item after the marks
    ramp_done();
    EXPECT_EQ(w.byte(Ramp_Marks, 31), 0);
    EXPECT_EQ(w.byte(Sample_Modes, 0), 0x77);
}

// Items per sample have no fixed size: a sample number that one of them does not reach
// leaves the envelope where it is.
TEST_F(Envelope, SampleBeyondAnItemPerSampleIsSkipped)
{
    const struct {
        const char* name;
        Shared_Entry entry;
        uint32_t element;
    } cases[] = {{"modes", Sample_Modes, 1}, {"end high", Sample_End_High, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const uint16_t reached : {S, static_cast<uint16_t>(S + 1)}) {
            w.set_byte(Envelope_Stages, V, 0);
            // The item is cut to exactly S elements, so sample 3 falls just outside it; one
            // element more lets the step run.
            w.move_item(c.entry, reached * c.element);
            ASSERT_FALSE(w.register_table().carry);
            EXPECT_EQ(ramp_done().empty(), reached == S);
            EXPECT_EQ(stage(), reached == S ? 0 : 1);
        }
    }
}

TEST(VoiceEnd, FadesOnlyAStartedVoiceAskedToFade)
{
    const struct {
        uint8_t stage, fade;
        std::vector<W> writes;
        uint8_t fade_after;
        uint32_t delay_reads;
    } cases[] = {
        {2, 1, {{7, 0x00, 0x08}, {7, 0x06, 0x3F}, {7, 0x07, 0x08}, {7, 0x0D, 0x50}}, 0, 14},
        {0, 1, {{7, 0x00, 0x08}}, 1, 7},
        {2, 0, {{7, 0x00, 0x08}}, 0, 7},
    };
    // Only stage 2 with a fade request fades: rate 0x3F toward 0x08, and 0x50 is the 0x38 image
    // without Ramp_Irq and Ramp_Loop but with Ramp_Decreasing. The request then clears, while at
    // stage 0 it stays set.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage * 10 + c.fade);
        Running_Driver d;
        // Voice 7's 0x28 image loses Voice_Wave_Irq and is written as 0x08 in every case.
        d.windows.set_byte(Voice_Controls, 7, 0x28);
        d.windows.set_byte(Volume_Controls, 7, 0x38);
        d.windows.set_byte(Envelope_Stages, 7, c.stage);
        d.windows.set_byte(Fade_Requests, 7, c.fade);
        d.card.raise_wave_interrupt(7);
        d.interrupt();
        EXPECT_EQ(d.writes_from(0), c.writes);
        EXPECT_EQ(d.windows.byte(Fade_Requests, 7), c.fade_after);
        EXPECT_EQ(d.card.delay_reads(), c.delay_reads);
        // No event is queued for any of these ends.
        EXPECT_EQ(d.pending_events(), 0u);
    }
}

}  // namespace
