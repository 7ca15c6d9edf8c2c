// The driver between a hostile Windows driver and a hostile card keeps the rules of hostile.h.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "hostile.h"

namespace {

TEST(Hostile, RandomRunsKeepTheRules)
{
    std::mt19937 random(20261212);
    for (Hostile_Run::Card card : {Hostile_Run::Card::Model, Hostile_Run::Card::Random}) {
        for (int n = 0; n < 100; ++n) {
            SCOPED_TRACE(n);
            std::vector<uint8_t> input(400);
            for (uint8_t& b : input)
                b = static_cast<uint8_t>(random());
            Byte_Source bytes(input.data(), input.size());
            EXPECT_NO_THROW(Hostile_Run(bytes, card).run(100));
        }
    }
}

// Whatever a stuck card keeps answering, each interrupt ends with its EOI after a bounded
// number of port accesses, and each NMI passes on.
TEST(Hostile, CardThatNeverLetsGo)
{
    constexpr std::size_t Most_Accesses = 20000;
    for (uint8_t answer : {0x00, 0x01, 0x20, 0x41, 0x7F, 0x80, 0xBF, 0xC0, 0xFF}) {
        SCOPED_TRACE(answer);
        const uint8_t on_card_codec = 2;
        Byte_Source bytes(&on_card_codec, 1);
        Hostile_Run run(bytes, Hostile_Run::Card::Random, answer);
        vmm::Log& log = run.driver().log();
        log.clear();
        ASSERT_NO_THROW(run.interrupt());
        EXPECT_EQ(log.lines().back(), "VPICD_Phys_EOI 0xF1000B");
        EXPECT_LT(log.entries().size(), Most_Accesses);
        ASSERT_NO_THROW(run.nmi());
        EXPECT_NO_THROW(run.run_events());
    }
}

}  // namespace
