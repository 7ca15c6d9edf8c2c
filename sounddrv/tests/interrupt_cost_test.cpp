// The interrupt handler allocates nothing and calls no service but those it is meant to.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <set>
#include <string>

#include "busy_card.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

// These replace the allocation functions, so new and free do belong together here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size)
{
    ++allocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

TEST(InterruptCost, NoAllocationAndOnlyTheNamedServices)
{
    const std::set<std::string> allowed = {"inp", "inpw", "outp", "outpw", "VPICD_Phys_EOI",
                                           "Get_Sys_VM_Handle", "Call_Priority_VM_Event"};
    for (Codec_Fitted codec : {Codec_Fitted::None, Codec_Fitted::On_Card}) {
        Running_Driver d(codec);
        prepare_envelopes(d.windows);
        // A first busy interrupt gives the simulation's own records their room.
        for (int round = 0; round < 2; ++round) {
            make_card_busy(d);
            d.card.clear_register_writes();
            d.log().clear();
            const long before = allocations;
            d.interrupt();
            const long during = allocations - before;
            if (round == 1) {
                EXPECT_EQ(during, 0);
            }
            EXPECT_GT(d.card.register_writes().size(), 32u * 3);
            for (const vmm::LogEntry& e : d.log().entries())
                EXPECT_TRUE(allowed.count(e.name)) << e.name;
            d.run_events();
        }
    }
}

}  // namespace
