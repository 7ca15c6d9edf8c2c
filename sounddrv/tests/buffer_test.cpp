/*
 * Checks how Sys_Critical_Init sizes the DMA buffer from the buf_size_a and buf_size_b lines, and
 * where _PageAllocate places it: one allocation, inside one 64 KB block, below physical 0xFE000,
 * and mapped.
 */
#include <gtest/gtest.h>

#include <string>

#include "driver_fixture.h"
#include "init/init_data.h"
#include "vmm/hex.h"

namespace {

struct BufferCase {
    const char* name;
    std::string ini;
    uint32_t pages;
};

void PrintTo(const BufferCase& c, std::ostream* os) { *os << c.name; }

class BufferSizes : public ::testing::TestWithParam<BufferCase> {};

TEST_P(BufferSizes, PageCountAndAlignment)
{
    const BufferCase& c = GetParam();
    Driver d(c.ini);
    EXPECT_FALSE(d.control(vmm::Sys_Critical_Init));
    const std::string allocate = "_PageAllocate " + vmm::hex(c.pages) + " 0x1 0x0 " + vmm::hex(c.pages - 1) +
                                 " 0x0 0xFE 0xE";
    EXPECT_EQ(d.log().lines().back(), allocate);
    EXPECT_EQ(d.log().count("_PageAllocate"), 1u);
    const uint32_t first = d.resident.buffer_physical, last = first + c.pages * vmm::Page_Size - 1;
    EXPECT_EQ(first >> 16, last >> 16) << "the buffer crosses a 64 KB boundary";
    EXPECT_LT(last, 0xFE000u);
    EXPECT_TRUE(d.bench.machine.memory().is_mapped(d.resident.buffer_linear, c.pages * vmm::Page_Size));
}

// Padding for the FIXED cases: 4 digits, 122 blanks and FIXED make 131 characters after the '='
// and still count as FIXED; with one blank more they no longer do.
const std::string blanks(127, ' ');

// The expected counts equal twice the sum of both sizes, rounded up to pages. For example, 992 +
// 8192 doubled is 18368 bytes, which is five pages, and a missing or unmarked size counts as 8192.
// Only the low 16 bits of a size count, so 0x10400 becomes 1024, and 1024 + 512 doubled fits in
// one page.
INSTANTIATE_TEST_SUITE_P(
    Sizes, BufferSizes,
    ::testing::Values(
        BufferCase{"missing", "", 8},
        BufferCase{"fixed_4096", "buf_size_a=4096 FIXED\nbuf_size_b=4096 FIXED\n", 4},
        BufferCase{"without_fixed", "buf_size_a=4096\nbuf_size_b=4096 fix\n", 8},
        BufferCase{"lower_case_fixed_rounded_down", "buf_size_a=1000 fixed\nbuf_size_b=1000 Fixed\n", 1},
        BufferCase{"only_one_fixed", "buf_size_a=1000 fixed\n", 5},  // 992 + 8192
        BufferCase{"clamped", "buf_size_a=100 FIXED\nbuf_size_b=9000 FIXED\n", 5},
        BufferCase{"smallest", "buf_size_a=512 FIXED\nbuf_size_b=512 FIXED\n", 1},
        BufferCase{"low_16_bits", "buf_size_a=66560 FIXED\nbuf_size_b=512 FIXED\n", 1},  // 66560 = 0x10400
        BufferCase{"fixed_within_131", "buf_size_a=4096" + blanks.substr(5) + "FIXED\nbuf_size_b=512 FIXED\n", 3},
        BufferCase{"fixed_cut_at_131", "buf_size_a=4096" + blanks.substr(4) + "FIXED\nbuf_size_b=512 FIXED\n", 5},
        BufferCase{"fixed_past_131", "buf_size_a=4096" + blanks + "FIXED\nbuf_size_b=512 FIXED\n", 5}));

TEST(BufferSizes, RoundedAndClampedSizes)
{
    Driver d("buf_size_a=1000 fixed\nbuf_size_b=9000 FIXED\n");
    sndvirtd::SNDVIRTD_Get_Buffer_Sizes();
    EXPECT_EQ(sndvirtd::init.buffer_size_a, 992);
    EXPECT_EQ(sndvirtd::init.buffer_size_b, 8192);
}

TEST(BufferSizes, RefusedAllocationFails)
{
    Driver d("");
    d.bench.machine.refuse_page_allocate = true;
    EXPECT_TRUE(d.control(vmm::Sys_Critical_Init));
    EXPECT_EQ(d.resident.buffer_linear, 0u);
}

}  // namespace
