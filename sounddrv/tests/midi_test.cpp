/*
 * Tests the NMI path that puts MIDI bytes into the resident ring and schedules the Windows
 * driver's MIDI callback. The fixture registers that callback, pops four words off the stack and
 * clears the log, so each test starts from a registered driver with an empty ring. A byte at
 * offset 256 after the ring holds its 8-bit index.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "running_driver.h"

using namespace sndvirtd;
using ::testing::ElementsAre;

namespace {

class Midi : public ::testing::Test {
protected:
    Midi()
    {
        d.windows.register_midi();
        d.windows.pop(4);
        d.log().clear();
    }
    uint8_t ring(uint32_t i) { return d.driver.bench.machine.memory().read8(resident.midi_ring + i); }
    uint8_t index() { return ring(256); }
    void set_index(uint8_t i) { d.driver.bench.machine.memory().write8(resident.midi_ring + 256, i); }
    void receive(uint8_t byte) { d.driver.bench.receive_midi_byte(byte); }

    Running_Driver d;
};

TEST_F(Midi, BytesGoIntoTheRingWithOneCallback)
{
    for (uint8_t byte : {0x90, 0x3C, 0x7F})
        receive(byte);
    EXPECT_EQ(ring(0), 0x90);
    EXPECT_EQ(ring(1), 0x3C);
    EXPECT_EQ(ring(2), 0x7F);
    // Each NMI is passed on to the system, yet midi_busy keeps it to one queued event until the
    // callback clears it.
    EXPECT_EQ(index(), 3);
    EXPECT_EQ(d.driver.bench.machine.system_nmi_calls(), 3u);
    EXPECT_EQ(d.pending_events(), 1u);
    EXPECT_EQ(resident.midi_busy, 1);
    EXPECT_EQ(d.run_events(), 1u);
    EXPECT_EQ(d.windows.midi_calls, 1);
    EXPECT_EQ(resident.midi_busy, 0);
    // The next NMI schedules again.
    receive(0x80);
    EXPECT_EQ(d.pending_events(), 1u);
}

// The index is one byte, so 255 wraps to 0, and 256 bytes from 7 come back to 7 with the last one
// at 6.
TEST_F(Midi, IndexWrapsAt255)
{
    set_index(255);
    receive(0x42);
    EXPECT_EQ(ring(255), 0x42);
    EXPECT_EQ(index(), 0);
    set_index(7);
    for (int n = 0; n < 256; ++n)
        receive(static_cast<uint8_t>(n));
    EXPECT_EQ(index(), 7);
    EXPECT_EQ(ring(6), 255);
}

TEST_F(Midi, NmiWithoutAByteStillSchedules)
{
    d.driver.bench.machine.raise_nmi();
    EXPECT_EQ(index(), 0);
    EXPECT_THAT(d.log().lines(), ElementsAre("inp 0x320 -> 0x0", "Get_Sys_VM_Handle",
                                             "Call_Priority_VM_Event 0x400000 0x80010000 0x1 0x0 0x0"));
}

// A byte that comes in while the callback runs gets a callback of its own.
TEST_F(Midi, ByteDuringTheCallbackIsNotLeftWaiting)
{
    std::vector<uint8_t> seen;
    d.windows.on_midi = [&] {
        seen.push_back(index());
        if (d.windows.midi_calls == 1)
            receive(0x45);
    };
    receive(0x44);
    EXPECT_EQ(d.run_events(), 2u);
    // The first callback sees index 1, takes byte 0x45, and a second callback then sees 2.
    EXPECT_EQ(seen, (std::vector<uint8_t>{1, 2}));
    EXPECT_EQ(resident.midi_busy, 0);
    EXPECT_EQ(d.pending_events(), 0u);
}

// Unregistered, each byte still queues an event that clears midi_busy, but no far call is made.
TEST(MidiUnregistered, NoCallbackIsCalledAndBusyClears)
{
    Running_Driver d;
    for (int n = 0; n < 2; ++n) {
        d.driver.bench.receive_midi_byte(0x90);
        EXPECT_EQ(d.pending_events(), 1u);
        EXPECT_EQ(d.run_events(), 1u);
        EXPECT_EQ(resident.midi_busy, 0);
    }
    EXPECT_EQ(d.log().count("Save_Client_State"), 0u);
    EXPECT_EQ(d.log().count("Simulate_Far_Call"), 0u);
}

}  // namespace
