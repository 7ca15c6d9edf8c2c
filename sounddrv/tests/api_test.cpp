/*
 * Exercises the driver's function calls from a simulated Windows driver. Each test sets AX, CX and
 * client stack words, calls through Windows_Driver, and checks AX, the carry flag, CX, the words
 * left on the client stack and the global resident data. Registration tests also count the
 * services the machine logs, and one hooks every logged service to raise an interrupt in the
 * middle of a registration. Interrupts are raised on the card model and delivered with
 * d.interrupt(), and the callbacks they queue run in run_events().
 */
#include <gtest/gtest.h>

#include <optional>

#include "running_driver.h"
#include "vmm/hex.h"

using namespace sndvirtd;

namespace {

// AX and the carry flag after a call, and the words it left on the caller's stack.
void expect_result(const Windows_Driver& w, uint16_t sp_before, const vmm::Client_Reg_Struc& after, uint16_t ax,
                   bool carry, int words_left)
{
    EXPECT_EQ(after.EAX.x(), ax);
    EXPECT_EQ(after.carry, carry);
    // SP moves down two bytes per word left behind, so four words from 0x1000 give 0x0FF8; the
    // cast keeps the 16-bit wrap the client stack pointer has.
    EXPECT_EQ(w.stack_pointer(), static_cast<uint16_t>(sp_before - 2 * words_left));
}

struct Simple_Call {
    uint16_t ax, cx;
    uint16_t ax_after, cx_after;
    bool carry;
};

TEST(DriverApi, FunctionsWithoutStackWords)
{
    // Function 7 and 0xFFFF fail with carry and AX 0; the others succeed, and function 4 with no
    // codec fitted returns 0 in CX in place of the 0xFFFF it was given.
    const Simple_Call calls[] = {
        {7, 0x1234, 0, 0x1234, true},       {0xFFFF, 0, 0, 0, true},
        {2, 0x1234, 2, 0x1234, false},      {4, 0xFFFF, 1, 0x0000, false},
        {5, 0, 1, 0x0533, false},           {6, 4096, 6, 4096, false},
    };
    for (const Simple_Call& c : calls) {
        SCOPED_TRACE(c.ax);
        // A new driver for each case, since function 6 changes the stream half length that later
        // cases would otherwise see.
        Running_Driver d(Codec_Fitted::None, false);
        const uint16_t sp = d.windows.stack_pointer();
        // The carry starts opposite to the expected value, so a call that leaves the flag
        // untouched fails the check.
        d.driver.bench.machine.sys_vm().client.carry = !c.carry;
        const vmm::Client_Reg_Struc after = d.windows.call(c.ax, {}, c.cx);
        expect_result(d.windows, sp, after, c.ax_after, c.carry, 0);
        EXPECT_EQ(after.ECX.x(), c.cx_after);
    }
}

TEST(DriverApi, CardFlagsWithTheCardsOwnCodec)
{
    Running_Driver d(Codec_Fitted::On_Card, false);
    // The same call with no codec fitted gives 0 in CX, so the card's own codec alone makes this
    // difference.
    EXPECT_EQ(d.windows.call(4, {}, 0xFFFF).ECX.x(), 0x0005);
}

struct Half_Length_Case {
    uint16_t half;
    Stream_Ends ends;
};

TEST(DriverApi, StreamHalfLengthSetsTheFourAddressPairs)
{
    // The first row is also the state at load; across all three lengths the low word of each pair
    // stays put and only the high words follow the half length.
    const Half_Length_Case cases[] = {
        {8192, {{0x0040, 0x1400}, {0x007F, 0xEC00}, {0x0020, 0x1E00}, {0x003F, 0xE200}}},
        {4096, {{0x0020, 0x1400}, {0x003F, 0xEC00}, {0x0010, 0x1E00}, {0x001F, 0xE200}}},
        {0, {{0x0000, 0x1400}, {0x01FF, 0xEC00}, {0x0000, 0x1E00}, {0x01FF, 0xE200}}},
    };
    Running_Driver d;
    EXPECT_EQ(resident.stream_ends, cases[0].ends);  // as loaded
    // The lengths run in turn on one driver, so each call must rewrite all four pairs rather than
    // build on the previous ones.
    for (const Half_Length_Case& c : cases) {
        d.windows.call(6, {}, c.half);
        EXPECT_EQ(resident.stream_half_length, c.half);
        EXPECT_EQ(resident.stream_ends, c.ends) << c.half;
    }
}

TEST(DriverApi, RegistrationMapsTheTableItsItemsAndTheTwelveStageTables)
{
    Running_Driver d(Codec_Fitted::None, false);
    const uint16_t sp = d.windows.stack_pointer();
    const vmm::Client_Reg_Struc after = d.windows.register_table();
    expect_result(d.windows, sp, after, 1, false, 0);
    // The six words are the table's far pointer and the two callback far pointers.
    EXPECT_EQ(d.log().count("Simulate_Pop"), 6u);
    // One mapping for the table, thirty for the shared items and twelve for the stage tables.
    EXPECT_EQ(d.log().count("Map_Flat"), 1u + 30u + 12u);

    const Registration* r = resident.registrations.current();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->stream_callback, (Far_Address{d.windows.code_segment, Windows_Driver::Stream_Offset}));
    EXPECT_EQ(r->dma_callback, (Far_Address{d.windows.code_segment, Windows_Driver::Dma_Offset}));
    for (std::size_t e = 0; e < Shared_Entry_Count; ++e)
        EXPECT_EQ(r->items[e], d.windows.item(static_cast<Shared_Entry>(e))) << e;
    // The last far pointer mapped, the level table of stage 5, stays in ES:DI.
    const uint32_t last = d.driver.bench.machine.linear(after.ES, after.EDI.x());
    EXPECT_EQ(r->level_tables[5], last);
    // The log's final line is that same mapping, so no service call follows it within the
    // registration.
    EXPECT_EQ(d.log().lines()[d.log().entries().size() - 1],
              "Map_Flat " + vmm::hex(after.ES) + " " + vmm::hex(after.EDI.x()));
}

// The stream voice's interrupt stores 2 in the "stream voice served" item, wherever the
// driver has it mapped.
void serve_stream_voice(Running_Driver& d)
{
    // Voice 2 is Stream_Voice; the interrupt is raised on the card model, then delivered to the
    // handler.
    d.card.raise_wave_interrupt(2);
    d.interrupt();
}

TEST(DriverApi, ChangedFarPointerCountsOnlyAfterTheNextRegistration)
{
    Running_Driver d;
    vmm::LinearMemory& memory = d.driver.bench.machine.memory();
    const Far_Address moved = d.windows.new_item(1);
    const uint32_t moved_linear = d.driver.bench.machine.linear(moved.segment, moved.offset);
    const uint32_t old_linear = d.windows.item(Stream_Voice_Served);
    // The new location is marked 0xEE so that a handler write of 2 can be told from an untouched
    // byte.
    memory.write8(moved_linear, 0xEE);
    d.windows.repoint(Stream_Voice_Served, moved);

    // Repointing the entry in the table is not enough: until a registration maps it again, the
    // handler still writes the old address.
    serve_stream_voice(d);
    EXPECT_EQ(memory.read8(old_linear), 2);
    EXPECT_EQ(memory.read8(moved_linear), 0xEE);

    d.windows.register_table();
    // The old address is marked again so the second interrupt's write cannot be mistaken for the
    // first one's.
    memory.write8(old_linear, 0xEE);
    serve_stream_voice(d);
    EXPECT_EQ(memory.read8(old_linear), 0xEE);
    EXPECT_EQ(memory.read8(moved_linear), 2);
}

TEST(DriverApi, ReRegistrationReplacesTheCallbacks)
{
    Running_Driver d;
    const uint16_t code = d.windows.code_segment;
    // The stream routine is passed in the DMA callback's slot and vice versa, so a DMA terminal
    // count reaching the stream routine shows the new pair replaced the one from start-up.
    EXPECT_FALSE(d.windows.call(0, {d.windows.table.segment, d.windows.table.offset, code,
                                    Windows_Driver::Stream_Offset, code, Windows_Driver::Dma_Offset})
                     .carry);
    d.card.raise_dma_terminal_count();
    d.interrupt();
    d.run_events();
    EXPECT_EQ(d.windows.stream_calls, 1);
    EXPECT_EQ(d.windows.dma_calls, 0);
}

TEST(DriverApi, UnmappableFarPointerLeavesThePreviousRegistrationWhole)
{
    const Far_Address nowhere{0x0BAD, 0};
    // Three different entries, so a failure at different points of the mapping must each leave the
    // registration unchanged.
    for (Shared_Entry broken : {Voice_Controls, Level_Tables, Voice0_Served}) {
        SCOPED_TRACE(broken);
        Running_Driver d;
        const Registration before = *resident.registrations.current();
        d.windows.repoint(broken, nowhere);
        // New callbacks come with the broken table; they must not take effect either.
        const uint16_t sp = d.windows.stack_pointer();
        const vmm::Client_Reg_Struc after =
            d.windows.call(0, {d.windows.table.segment, d.windows.table.offset, 0x1111, 0x2222, 0x3333, 0x4444});
        expect_result(d.windows, sp, after, 0, true, 0);  // the six words taken, none given
        // The whole registration, callbacks included, equals the one taken before the call.
        EXPECT_EQ(*resident.registrations.current(), before);
    }
}

// An item's segment must cover its whole size: one byte short fails the registration and
// keeps the previous one; exactly its size will do.
TEST(DriverApi, ItemsOfFixedSizeMustFitTheirSegment)
{
    const struct {
        const char* name;
        std::optional<Shared_Entry> entry;  // none: the table itself
        uint32_t bytes;
    } cases[] = {{"table", std::nullopt, 120},           {"stream data width", Stream_Data_Width, 2},
                 {"byte per voice", Ramp_Marks, 32},      {"word per voice", Tremolo_Rates, 64},
                 {"sample rows", Sample_Rows, 1024},      {"stage tables", Level_Tables, 24}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const uint32_t bytes : {c.bytes - 1, c.bytes}) {
            Running_Driver d;
            const Registration before = *resident.registrations.current();
            // The item, or the table itself, is moved into a segment of that many bytes before
            // registering again.
            if (c.entry)
                d.windows.move_item(*c.entry, bytes);
            else
                d.windows.move_table(bytes);
            const bool fits = bytes == c.bytes;
            EXPECT_EQ(d.windows.register_table().carry, !fits);
            if (!fits) {
                EXPECT_EQ(*resident.registrations.current(), before);
            } else if (c.entry) {
                EXPECT_EQ(resident.registrations.current()->items[*c.entry], d.windows.item(*c.entry));
            }
        }
    }
}

// Voice 9 ends with a fade asked for: its two control images change and its fade request
// clears, all in the items of the registration the handler uses.
void prepare_fading_voice(Windows_Driver& w)
{
    w.set_byte(Voice_Controls, 9, 0x28);
    w.set_byte(Volume_Controls, 9, 0x38);
    w.set_byte(Envelope_Stages, 9, 1);
    w.set_byte(Fade_Requests, 9, 1);
}

// Counts how many of the three items the end of voice 9 changed: 3 for the registration the
// handler used, 0 for the other.
int fading_items_changed(const Windows_Driver& w)
{
    return (w.byte(Voice_Controls, 9) != 0x28) + (w.byte(Volume_Controls, 9) != 0x38) +
           (w.byte(Fade_Requests, 9) != 1);
}

// An interrupt at every service call of a registration finds the old registration or the
// new one whole: never a mix of both, never an empty one.
TEST(DriverApi, InterruptDuringARegistrationSeesOneRegistrationWhole)
{
    Running_Driver d;
    vmm::Machine& machine = d.driver.bench.machine;
    Windows_Driver other(machine);
    int interrupts = 0;
    // Runs on every service call the log records; calls made while the interrupt handler runs are
    // skipped so the handler does not interrupt itself.
    machine.log().on_service = [&](const char*) {
        if (machine.in_interrupt())
            return;
        prepare_fading_voice(d.windows);
        // Both drivers' items are prepared alike, so exactly one side must show all three changes.
        prepare_fading_voice(other);
        d.card.raise_wave_interrupt(9);
        d.interrupt();
        ++interrupts;
        const int first = fading_items_changed(d.windows), second = fading_items_changed(other);
        EXPECT_TRUE((first == 3 && second == 0) || (first == 0 && second == 3)) << first << " " << second;
    };
    EXPECT_FALSE(other.register_table().carry);
    EXPECT_FALSE(d.windows.register_table().carry);
    machine.log().on_service = nullptr;
    // Each registration makes 49 service calls (6 pops, then mappings for the table, 30 items and
    // 12 stage tables), and each call raised one interrupt.
    EXPECT_EQ(interrupts, 2 * (6 + 1 + 30 + 12));
}

TEST(DriverApi, UnmappableTableOnFirstRegistrationLeavesNone)
{
    Running_Driver d(Codec_Fitted::None, false);
    const Far_Address code{d.windows.code_segment, Windows_Driver::Stream_Offset};
    const vmm::Client_Reg_Struc after =
        d.windows.call(0, {0x0BAD, 0, code.segment, code.offset, code.segment, code.offset});
    EXPECT_TRUE(after.carry);
    // With no earlier registration, a table that fails to map leaves none rather than a partial
    // one.
    EXPECT_EQ(resident.registrations.current(), nullptr);
}

// Selector 0 stands for "no callback": the event calls nothing and still clears its flag.
TEST(DriverApi, CallbackWithSelectorZeroIsNotCalled)
{
    const struct {
        const char* name;
        bool stream, dma, midi;  // false: registered with selector 0
    } cases[] = {{"stream", false, true, true}, {"dma", true, false, true}, {"midi", true, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Running_Driver d(Codec_Fitted::None, false);
        Windows_Driver& w = d.windows;
        const auto segment = [&](bool real) { return real ? w.code_segment : uint16_t{0}; };
        // Function 0 takes the DMA callback before the stream callback; segment() puts 0 in the
        // slot a case leaves unregistered.
        ASSERT_FALSE(w.call(0, {w.table.segment, w.table.offset, segment(c.dma), Windows_Driver::Dma_Offset,
                                segment(c.stream), Windows_Driver::Stream_Offset})
                         .carry);
        ASSERT_FALSE(w.call(3, {segment(c.midi), Windows_Driver::Midi_Offset}).carry);
        // Function 3 leaves four words on the client stack, which this test does not use.
        w.pop(4);
        d.card.raise_wave_interrupt(2);
        d.card.raise_dma_terminal_count();
        d.interrupt();
        d.driver.bench.receive_midi_byte(0x90);
        // One event each for the stream voice, the DMA terminal count and the MIDI byte, whether
        // or not its callback is set.
        EXPECT_EQ(d.run_events(), 3u);
        EXPECT_EQ(w.stream_calls, c.stream ? 1 : 0);
        EXPECT_EQ(w.dma_calls, c.dma ? 1 : 0);
        EXPECT_EQ(w.midi_calls, c.midi ? 1 : 0);
        EXPECT_EQ(d.log().count("Simulate_Far_Call"), 2u);
        EXPECT_EQ(resident.stream_event_pending, 0);
        EXPECT_EQ(resident.dma_event_pending, 0);
        EXPECT_EQ(resident.midi_busy, 0);
    }
}

TEST(DriverApi, DmaBufferWordsAndSelectorLimit)
{
    const struct {
        const char* sizes;
        uint32_t limit;
    } cases[] = {{"", 0x7FFF}, {"buf_size_a=512 FIXED\nbuf_size_b=512 FIXED\n", 0x0FFF},
                 {"buf_size_a=4096 FIXED\nbuf_size_b=4096 FIXED\n", 0x3FFF}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sizes);
        Driver driver(c.sizes);
        ASSERT_FALSE(driver.start());
        Windows_Driver windows(driver.bench.machine);
        const uint16_t sp = windows.stack_pointer();
        // Function 1 returns AX 1 and leaves four words: the buffer's physical address as high and
        // low word, a selector for it, and 0.
        expect_result(windows, sp, windows.call(1), 1, false, 4);
        const std::vector<uint16_t> words = windows.pop(4);
        EXPECT_EQ(words[0], resident.buffer_physical >> 16);
        EXPECT_EQ(words[1], resident.buffer_physical & 0xFFFF);
        EXPECT_EQ(words[3], 0);
        const auto selector = driver.bench.machine.selectors().find(words[2]);
        ASSERT_TRUE(selector);
        EXPECT_EQ(selector->base, resident.buffer_linear);
        EXPECT_EQ(selector->limit, c.limit);
    }
}

TEST(DriverApi, DmaBufferRefusedPushesNothing)
{
    Running_Driver d;
    d.driver.bench.machine.refused_vm_mappings.insert(resident.buffer_linear);
    const uint16_t sp = d.windows.stack_pointer();
    expect_result(d.windows, sp, d.windows.call(1), 0, true, 0);
}

TEST(DriverApi, MidiRingAndIndexWordsAndLimits)
{
    Running_Driver d;
    const uint16_t sp = d.windows.stack_pointer();
    expect_result(d.windows, sp, d.windows.register_midi(), 1, false, 4);  // two words taken, four given
    EXPECT_EQ(resident.midi_callback, (Far_Address{d.windows.code_segment, Windows_Driver::Midi_Offset}));
    const std::vector<uint16_t> words = d.windows.pop(4);  // index selector, offset, ring selector, offset
    const vmm::Selectors& selectors = d.driver.bench.machine.selectors();
    EXPECT_EQ(words[1], 0);
    EXPECT_EQ(words[3], 0);
    // The index selector starts 256 bytes past the ring and covers one byte; the ring selector
    // covers 256.
    EXPECT_EQ(selectors.find(words[0])->base, resident.midi_ring + 256);
    EXPECT_EQ(selectors.find(words[0])->limit, 0u);
    EXPECT_EQ(selectors.find(words[2])->base, resident.midi_ring);
    EXPECT_EQ(selectors.find(words[2])->limit, 0xFFu);
}

TEST(DriverApi, MidiMappingRefusedKeepsTheCallbackAndPushesNothing)
{
    // The ring, then the index location, is refused in turn; either way nothing is pushed, yet the
    // callback passed in the same call stays registered.
    for (uint32_t refused_offset : {0u, 256u}) {
        SCOPED_TRACE(refused_offset);
        Running_Driver d;
        d.driver.bench.machine.refused_vm_mappings.insert(resident.midi_ring + refused_offset);
        const uint16_t sp = d.windows.stack_pointer();
        expect_result(d.windows, sp, d.windows.register_midi(), 0, true, 0);
        EXPECT_EQ(d.log().count("Simulate_Push"), 0u);
        EXPECT_EQ(resident.midi_callback, (Far_Address{d.windows.code_segment, Windows_Driver::Midi_Offset}));
    }
}

}  // namespace
