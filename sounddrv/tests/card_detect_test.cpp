/*
 * Checks how start-up finds a codec from the codec_base line and the board revision. For each case
 * it checks the card flags stored, the three codec ports, whether base+0x106 received 0x42, and
 * how many spin iterations the waiting cost. Each case shapes the card model through a setup
 * function before start() runs Sys_Critical_Init and Device_Init.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "driver_fixture.h"

namespace {

using sndvirtd::Card_Codec;
using sndvirtd::Card_Own_Codec;

struct CodecCase {
    const char* name;
    std::string ini;
    std::function<void(wavecard::WaveCard&)> card;
    uint8_t flags;
    uint16_t codec_index;  // 0: the codec ports stay unset
    bool enable_written;   // base+0x106 received 0x42
    uint64_t spins;
};

void PrintTo(const CodecCase& c, std::ostream* os) { *os << c.name; }

class CodecProbe : public ::testing::TestWithParam<CodecCase> {};

TEST_P(CodecProbe, FlagsPortsAndWaits)
{
    const CodecCase& c = GetParam();
    Driver d(c.ini);
    // Revision 5 yields flags 0x0A when no codec answers, the value the failing cases expect.
    d.card.board_revision = 5;
    c.card(d.card);
    EXPECT_FALSE(d.start());
    EXPECT_EQ(d.resident.card_flags, c.flags);
    if (c.codec_index != 0)
        EXPECT_EQ(d.resident.codec_ports, (std::array<uint16_t, 3>{c.codec_index, uint16_t(c.codec_index + 1),
                                                                   uint16_t(c.codec_index + 2)}));
    else
        EXPECT_EQ(d.resident.codec_ports, (std::array<uint16_t, 3>{}));
    EXPECT_EQ(d.card.codec_enable(), c.enable_written ? 0x42 : 0x00);
    EXPECT_EQ(d.bench.machine.spin_iterations(), c.spins);
    // The board revision is read only when no codec answered.
    const bool revision_read = d.log().find("inp 0x726") < d.log().entries().size();
    EXPECT_EQ(revision_read, (c.flags & Card_Codec) == 0);
}

void separate(wavecard::WaveCard& c) { c.add_separate_codec(0x530); }
void busy(wavecard::WaveCard& c)
{
    c.add_separate_codec(0x530);
    c.codec.busy_reads = 3;
}
void bad_id(wavecard::WaveCard& c)
{
    c.add_separate_codec(0x530);
    c.codec.identification = 0x0F;
}
void on_card(wavecard::WaveCard& c) { c.add_card_codec(); }
void none(wavecard::WaveCard&) {}

// Both "530" and "0x530" read as 0x530, while 534 is not accepted and leaves the ports unset.
// Three busy reads cost one 1024-iteration spin each, and a silent on-card codec at 32C runs 1024
// attempts of 1024 iterations each. An empty value counts like a missing line.
INSTANTIATE_TEST_SUITE_P(
    Bases, CodecProbe,
    ::testing::Values(
        CodecCase{"separate_answers", "codec_base=530\n", separate, Card_Codec, 0x530, false, 0},
        CodecCase{"busy_for_a_while", "codec_base=0x530\n", busy, Card_Codec, 0x530, false, 3 * 1024},
        CodecCase{"identification_15", "codec_base=530\n", bad_id, 0x0A, 0x530, false, 0},
        CodecCase{"not_accepted_534", "codec_base=534\n", separate, 0x0A, 0, false, 0},
        CodecCase{"own_answers_32C", "codec_base=32C\n", on_card, Card_Codec | Card_Own_Codec, 0x32C, true, 0},
        CodecCase{"own_silent_32C", "codec_base=32C\n", none, 0x0A, 0x32C, true, 1024 * 1024},
        CodecCase{"missing", "", separate, 0x0A, 0, false, 0},
        CodecCase{"empty", "codec_base=\n", separate, 0x0A, 0, false, 0}));

TEST(CodecProbe, EachAttemptReadsWritesAndReadsAgain)
{
    Driver d("codec_base=604\n");
    d.card.add_separate_codec(0x604);
    d.card.codec.busy_reads = 1;
    d.card.codec.identification = 0;  // never answers
    EXPECT_FALSE(d.start());
    const auto& lines = d.log().lines();
    const std::size_t first = d.log().find("inp 0x604");
    ASSERT_LT(first + 5, lines.size());
    // Each attempt reads the base, spins 0x400 while it reads busy, reads it again, writes index
    // 0xC to the base and reads base+1.
    EXPECT_THAT(std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(first),
                                         lines.begin() + static_cast<std::ptrdiff_t>(first) + 5),
                ::testing::ElementsAre("inp 0x604 -> 0x80", "cpu_spin 0x400", "inp 0x604 -> 0x0",
                                       "outp 0x604 0xC", "inp 0x605 -> 0x0"));
    EXPECT_EQ(d.log().count("outp"), 1023u);  // 1024 attempts, the first one busy
}

struct RevisionCase {
    uint8_t revision;
    uint8_t flags;
};

TEST(BoardRevision, Flags)
{
    // The flags change at the edges 5, 6 to 9, 0x30 to 0x3E and 0x60 to 0x6F, and each edge is
    // tried from both sides; 0xFF and the gaps give 0.
    const RevisionCase cases[] = {{0xFF, 0x00}, {0x00, 0x00}, {0x04, 0x00}, {0x05, 0x0A}, {0x06, 0x02},
                                  {0x09, 0x02}, {0x0A, 0x00}, {0x2F, 0x00}, {0x30, 0x10}, {0x3E, 0x10},
                                  {0x3F, 0x00}, {0x5F, 0x00}, {0x60, 0x22}, {0x6F, 0x22}, {0x70, 0x00}};
    for (const RevisionCase& c : cases) {
        // There is no codec_base line, so only the revision decides the flags; the port matches
        // the bench's base.
        Driver d("port=240\n", 0x240);
        d.card.board_revision = c.revision;
        EXPECT_FALSE(d.start());
        EXPECT_EQ(d.resident.card_flags, c.flags) << "revision " << int(c.revision);
    }
}

}  // namespace
