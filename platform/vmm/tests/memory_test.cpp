/*
 * Tests the simulated memory, _PageAllocate, the address mapping services and the register views.
 * The memory test checks that accesses up to a region's edge work and that one byte past it fails,
 * block stores included. The allocation tests trace how aligned requests pick physical pages and
 * how each bad argument combination throws. The mapping test covers selectors and V86 addresses in
 * both directions.
 */
#include <gtest/gtest.h>

#include "vmm/constants.h"
#include "vmm/machine.h"
#include "vmm/services.h"

namespace {

using namespace vmm;

TEST(Memory, UnmappedAccessFailsAndRegionsDoNotOverlap)
{
    Machine m;
    m.memory().map(0x90000000, 0x1000);
    m.memory().write32(0x90000FFC, 0x11223344);
    // The bytes are little-endian: the upper word 0x1122 sits at 0x90000FFE.
    EXPECT_EQ(m.memory().read16(0x90000FFE), 0x1122);
    // A two-byte read with only its first byte mapped fails.
    EXPECT_THROW(m.memory().read16(0x90000FFF), SimulationError);
    EXPECT_THROW(m.memory().read8(0x8FFFFFFF), SimulationError);
    // A region that overlaps an existing one cannot be mapped.
    EXPECT_THROW(m.memory().map(0x90000800, 0x1000), SimulationError);
    // A block store reaches exactly its bytes, and not past the region.
    m.memory().fill(0x90000FFD, 2, 0xEE);
    // Only bytes 0xFFD and 0xFFE change, so 0x11223344 becomes 0x11EEEE44.
    EXPECT_EQ(m.memory().read32(0x90000FFC), 0x11EEEE44u);
    EXPECT_THROW(m.memory().fill(0x90000FFF, 2, 0), SimulationError);
    // The failed fill left the last byte as it was, so the whole range is checked before any byte
    // is written.
    EXPECT_EQ(m.memory().read8(0x90000FFF), 0x11);
}

TEST(PageAllocate, ContiguousAlignedBelowTheLimit)
{
    Machine m;
    m.mark_physical_pages_used(0x10, 0x0A);  // pages 0 to 0x19 in use
    uint32_t phys = 0;
    const Page_Block b = _PageAllocate(5, PG_SYS, 0, 7, 0, 0xFE, &phys, PageUseAlign | PageContig | PageFixed);
    ASSERT_NE(b.handle, 0u);
    EXPECT_EQ(phys, 0x20u * Page_Size);  // first free page on a multiple of 8
    EXPECT_TRUE(m.memory().is_mapped(b.linear, 5 * Page_Size));
    EXPECT_EQ(m.memory().read8(b.linear), 0xA5);  // not cleared
    // The log holds every argument except the address pointer; PG_SYS appears as 1.
    EXPECT_EQ(m.log().lines().back(), "_PageAllocate 0x5 0x1 0x0 0x7 0x0 0xFE 0xE");

    const Page_Block again = _PageAllocate(8, PG_SYS, 0, 7, 0, 0xFE, &phys, PageUseAlign | PageContig | PageFixed);
    // An eight-page run needs a start on a multiple of 8 after the taken pages 0x20 to 0x24, which
    // gives 0x28.
    EXPECT_EQ(phys, 0x28u * Page_Size);  // pages 0x20 to 0x24 are taken now
    EXPECT_NE(again.linear, b.linear);
    // A mask with a gap: the first page needs bit 2 clear; 0x1A qualifies.
    _PageAllocate(3, PG_SYS, 0, 4, 0x1C, 0xFE, &phys, PageUseAlign | PageContig | PageFixed);
    EXPECT_EQ(phys, 0x30u * Page_Size);  // 0x1C to 0x1F have bit 2 set, 0x20 on are taken

    m.mark_physical_pages_used(0, 0xFE);
    // With these pages marked used, no run is found below the limit and the handle is 0.
    EXPECT_EQ(_PageAllocate(1, PG_SYS, 0, 0, 0, 0xFE, &phys, PageUseAlign | PageFixed).handle, 0u);
    m.refuse_page_allocate = true;
    // Set to refuse, the machine gives a zero handle even with a limit that would leave room.
    EXPECT_EQ(_PageAllocate(1, PG_SYS, 0, 0, 0, 0x200, &phys, PageUseAlign | PageFixed).handle, 0u);
}

TEST(PageAllocate, WrongArgumentsFail)
{
    Machine m;
    uint32_t phys = 0;
    const uint32_t aligned = PageUseAlign | PageContig | PageFixed;
    // Each call breaks one rule: zero pages, a VM handle with PG_SYS, min_phys above max_phys, no
    // place for the physical address, PageUseAlign without PageFixed, and PageContig without
    // PageUseAlign.
    EXPECT_THROW(_PageAllocate(0, PG_SYS, 0, 0, 0, 0xFE, &phys, aligned), SimulationError);
    EXPECT_THROW(_PageAllocate(1, PG_SYS, Machine::Sys_VM_Handle, 0, 0, 0xFE, &phys, aligned), SimulationError);
    EXPECT_THROW(_PageAllocate(2, PG_SYS, 0, 1, 0x20, 0x10, &phys, aligned), SimulationError);
    EXPECT_THROW(_PageAllocate(1, PG_SYS, 0, 0, 0, 0xFE, nullptr, aligned), SimulationError);
    EXPECT_THROW(_PageAllocate(1, PG_SYS, 0, 0, 0, 0xFE, &phys, PageUseAlign | PageContig), SimulationError);
    EXPECT_THROW(_PageAllocate(1, PG_SYS, 0, 0, 0, 0xFE, &phys, PageContig | PageFixed), SimulationError);
}

TEST(Mapping, FarPointersAndLinearAddresses)
{
    Machine m;
    Client_Reg_Struc& c = m.sys_vm().client;
    const uint16_t sel = m.new_segment(0x100);
    c.ES = sel;
    c.EDI.set_x(0x20);
    // For a protected-mode client the result is the selector's base plus DI.
    EXPECT_EQ(Map_Flat(Client_Seg::ES, Client_Off::DI), m.linear(sel, 0x20));
    c.EDI.set_x(0x100);
    EXPECT_EQ(Map_Flat(Client_Seg::ES, Client_Off::DI), 0xFFFFFFFFu);  // past the limit
    c.ES = 0x4F;
    EXPECT_EQ(Map_Flat(Client_Seg::ES, Client_Off::DI), 0xFFFFFFFFu);  // no such selector

    const uint32_t lin = m.linear(sel, 0x10);
    // A limit of 0xEF covers 0xF0 bytes, which from offset 0x10 ends exactly at the end of the
    // 0x100-byte segment.
    const auto pm = Map_Lin_To_VM_Addr(lin, 0xEF);
    ASSERT_TRUE(pm);
    // The new selector maps back to the same linear address.
    EXPECT_EQ(m.linear(pm->segment, pm->offset), lin);
    EXPECT_EQ(m.selectors().find(pm->segment)->limit, 0xEFu);
    EXPECT_FALSE(Map_Lin_To_VM_Addr(lin, 0xF0));  // beyond the mapped memory
    m.refused_vm_mappings.insert(lin);
    // A listed address fails even for a one-byte range.
    EXPECT_FALSE(Map_Lin_To_VM_Addr(lin, 0));

    c.v86 = true;
    EXPECT_FALSE(Map_Lin_To_VM_Addr(m.linear(sel, 0), 0));  // above what V86 reaches
    // In V86 mode 0x12345 splits into segment 0x1234 and offset 5.
    const auto v86 = Map_Lin_To_VM_Addr(0x12345, 0xFF);
    ASSERT_TRUE(v86);
    EXPECT_EQ(v86->segment, 0x1234);
    EXPECT_EQ(v86->offset, 5);
    c.ES = 0x1234;
    c.EDI.set_x(5);
    // Map_Flat reverses that split.
    EXPECT_EQ(Map_Flat(Client_Seg::ES, Client_Off::DI), 0x12345u);
}

TEST(Registers, ViewsShareOneRegister)
{
    Reg r;
    r.set_d(0x12345678);
    // set_h changes bits 8 to 15 only, and set_l bits 0 to 7.
    r.set_h(0xAB);
    EXPECT_EQ(r.d(), 0x1234AB78u);
    r.set_x(0xFFFF);
    r.set_l(0);
    EXPECT_EQ(r.d(), 0x1234FF00u);
    EXPECT_EQ(r.x(), 0xFF00);
}

}  // namespace
