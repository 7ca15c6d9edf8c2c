/*
 * Checks the driver's descriptor block and its start-up: which services Device_Init calls and in
 * what order, the port table it derives from the configured base, when the IRQ is unmasked, and
 * that the interrupt and NMI paths work without the initialisation data. It also checks what a
 * failed IRQ virtualisation leaves behind, and how System_Exit, unhandled control messages and the
 * VPICD hooks behave. Each test builds a Driver from ini text, and its start() and control()
 * return false on success.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "driver_fixture.h"
#include "init/init_data.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using sndvirtd::SNDVIRTD_DDB;

TEST(Descriptor, FieldsAndDescription)
{
    EXPECT_EQ(SNDVIRTD_DDB.DDB_Next, 0u);
    EXPECT_EQ(SNDVIRTD_DDB.DDB_SDK_Version, 0x030A);
    EXPECT_EQ(SNDVIRTD_DDB.DDB_Req_Device_Number, 0x295A);
    EXPECT_EQ(SNDVIRTD_DDB.DDB_Dev_Major_Version, 5);
    EXPECT_EQ(SNDVIRTD_DDB.DDB_Dev_Minor_Version, 0x33);
    EXPECT_EQ(SNDVIRTD_DDB.DDB_Flags, 0);
    EXPECT_EQ(std::memcmp(SNDVIRTD_DDB.DDB_Name.data(), "SNDVIRTD", 8), 0);
    EXPECT_EQ(SNDVIRTD_DDB.DDB_Init_Order, 0x80000000u);
    EXPECT_EQ(SNDVIRTD_DDB.DDB_Control_Proc, &sndvirtd::SNDVIRTD_Control);
    // V86 and protected-mode callers share one API procedure, and Windows_Driver::call picks
    // between the two entries by the client's mode.
    EXPECT_EQ(SNDVIRTD_DDB.DDB_V86_API_Proc, &sndvirtd::SNDVIRTD_API);
    EXPECT_EQ(SNDVIRTD_DDB.DDB_PM_API_Proc, &sndvirtd::SNDVIRTD_API);
    // The OR of the five fields is zero only if each of them is zero.
    EXPECT_EQ(SNDVIRTD_DDB.DDB_V86_API_CSIP | SNDVIRTD_DDB.DDB_PM_API_CSIP | SNDVIRTD_DDB.DDB_Reference_Data |
                  SNDVIRTD_DDB.DDB_Service_Table_Ptr | SNDVIRTD_DDB.DDB_Service_Table_Size,
              0u);
    EXPECT_STREQ(sndvirtd::Module_Description, "SNDVIRTD VxD for wavetable sound card");
}

TEST(DeviceInit, ServicesInOrderWithTheInterruptDescriptor)
{
    Driver d("gf1_int=5\nport=240\n", 0x240, 5);
    EXPECT_FALSE(d.start());
    // Here the NMI hook is in place before the IRQ is virtualised, and the physical unmask comes
    // last, after the two port profile values are read.
    EXPECT_THAT(d.log().services(),
                ElementsAre("Get_Profile_Decimal_Int", "Get_Profile_String", "Get_Profile_Decimal_Int",
                            "Get_Profile_String", "_PageAllocate", "Get_NMI_Handler_Addr", "Set_NMI_Handler_Addr",
                            "Hook_NMI_Event", "Get_Profile_Decimal_Int", "VPICD_Virtualize_IRQ",
                            "Get_Profile_Hex_Int", "Get_Profile_Hex_Int", "VPICD_Physically_Unmask"));
    EXPECT_EQ(d.log().lines()[8], "Get_Profile_Decimal_Int ultrasnd.drv gf1_int 0xB");
    EXPECT_EQ(d.log().lines()[9], "VPICD_Virtualize_IRQ 0x5 0x1 0x1F4");
    // The machine keeps its own copy of the descriptor passed to VPICD_Virtualize_IRQ, and its
    // five hooks must be the driver's procedures.
    const vmm::VPICD_IRQ_Descriptor& copy = d.bench.machine.irq(5).descriptor;
    EXPECT_EQ(copy.VID_Hw_Int_Proc, &sndvirtd::SNDVIRTD_Hw_Int);
    EXPECT_EQ(copy.VID_Virt_Int_Proc, &sndvirtd::SNDVIRTD_Virt_Int);
    EXPECT_EQ(copy.VID_EOI_Proc, &sndvirtd::SNDVIRTD_EOI);
    EXPECT_EQ(copy.VID_Mask_Change_Proc, &sndvirtd::SNDVIRTD_Mask_Change);
    EXPECT_EQ(copy.VID_IRET_Proc, &sndvirtd::SNDVIRTD_IRET);
    EXPECT_EQ(d.resident.irq_handle, vmm::Machine::irq_handle(5));
    EXPECT_EQ(d.bench.machine.nmi_handler(), &sndvirtd::SNDVIRTD_NMI_Handler);
    EXPECT_TRUE(d.resident.device_init_complete);
}

struct PortCase {
    std::string ini;
    uint16_t base;
    std::vector<uint16_t> ports;
};

TEST(DeviceInit, PortTable)
{
    // Each port is an offset added to the base. With base 0x220, offset 0x102 gives 0x322 and
    // offset 0x6 gives 0x226; with 0x240 the same offsets give 0x342 and 0x246. The first case has
    // no port line, so the default base 0x220 applies.
    const PortCase cases[] = {
        {"", 0x220, {0x322, 0x323, 0x324, 0x325, 0x320, 0x321, 0x226}},
        {"port=0x240\n", 0x240, {0x342, 0x343, 0x344, 0x345, 0x340, 0x341, 0x246}},
    };
    for (const PortCase& c : cases) {
        Driver d(c.ini, c.base);
        EXPECT_FALSE(d.start());
        EXPECT_EQ(d.resident.base_port, c.base);
        EXPECT_THAT(d.resident.ports, ElementsAreArray(c.ports));
    }
}

TEST(DeviceInit, UnmaskComesAfterTheTableIsComplete)
{
    Driver d("port=240\n", 0x240);
    d.bench.interrupt();  // the card interrupts before Windows has initialised the driver
    EXPECT_FALSE(d.start());
    const auto lines = d.log().lines();
    ASSERT_GE(lines.size(), 3u);
    // The waiting interrupt is served at the unmask, and it already finds absolute ports.
    EXPECT_THAT(std::vector<std::string>(lines.end() - 3, lines.end()),
                ElementsAre("VPICD_Physically_Unmask 0xF1000B", "inp 0x246 -> 0x0", "VPICD_Phys_EOI 0xF1000B"));
    // find returns the log's size when no line matches, so this shows that the bare offset 0x6 was
    // never read.
    EXPECT_EQ(d.log().find("inp 0x6 "), lines.size());
}

TEST(DeviceInit, InitialisationPartCanBeDiscarded)
{
    Driver d("");
    ASSERT_FALSE(d.start());
    sndvirtd::init = sndvirtd::Init_Data{};  // Windows frees it; nothing may rely on it now
    d.log().clear();
    // The interrupt reads base+6 and sends EOI, and the NMI reads base+0x100 and schedules a
    // priority event in the system VM, all using only the resident data.
    d.bench.interrupt();
    d.bench.machine.raise_nmi();
    EXPECT_THAT(d.log().lines(), ElementsAre("inp 0x226 -> 0x0", "VPICD_Phys_EOI 0xF1000B", "inp 0x320 -> 0x0",
                                             "Get_Sys_VM_Handle",
                                             "Call_Priority_VM_Event 0x400000 0x80010000 0x1 0x0 0x0"));
}

TEST(DeviceInit, FailedVirtualisationLeavesTheRestUndone)
{
    // VPICD_Virtualize_IRQ refuses both IRQ numbers, so it is the last service called and
    // Device_Init reports failure.
    for (const char* irq : {"gf1_int=16\n", "gf1_int=1\n"}) {
        Driver d(std::string(irq) + "port=240\n", 0x240);
        d.card.board_revision = 5;
        EXPECT_FALSE(d.control(vmm::Sys_Critical_Init));
        EXPECT_TRUE(d.control(vmm::Device_Init));
        EXPECT_EQ(d.log().services().back(), "VPICD_Virtualize_IRQ");
        // The port profile values are read only after VPICD_Virtualize_IRQ. A failure there
        // therefore leaves the ports as raw offsets and the base at its default 0x220, even though
        // the ini says port=240.
        EXPECT_THAT(d.resident.ports, ElementsAre(0x102, 0x103, 0x104, 0x105, 0x100, 0x101, 0x006));
        EXPECT_EQ(d.resident.card_flags, 0);
        EXPECT_EQ(d.resident.base_port, 0x220);
        EXPECT_FALSE(d.resident.device_init_complete);
        // The NMI hooks stay installed: an NMI passes through to the handler before them
        // without touching the card.
        d.log().clear();
        d.bench.machine.raise_nmi();
        // Counts calls to the NMI handler that was installed before the driver's.
        EXPECT_EQ(d.bench.machine.system_nmi_calls(), 1u);
        EXPECT_TRUE(d.log().entries().empty());
        EXPECT_TRUE(d.bench.machine.pending_events().empty());
    }
}

TEST(Control, OtherMessagesTouchNothing)
{
    Driver d("");
    ASSERT_FALSE(d.start());
    const sndvirtd::Resident_Data before = d.resident;
    d.log().clear();
    // Two raw message numbers are tested alongside the named ones. Each must return false, log
    // nothing and leave the resident data equal to the copy taken before.
    for (uint32_t message : {vmm::Init_Complete, vmm::Sys_VM_Init, vmm::VM_Init, vmm::Sys_Critical_Exit,
                             uint32_t{0x0B}, uint32_t{0x19}}) {
        EXPECT_FALSE(d.control(message)) << message;
    }
    EXPECT_TRUE(d.log().entries().empty());
    EXPECT_EQ(d.resident, before);
}

TEST(Control, SystemExitMasksTheIrq)
{
    Driver d("gf1_int=7\n", 0x220, 7);
    ASSERT_FALSE(d.start());
    EXPECT_FALSE(d.control(vmm::System_Exit));
    EXPECT_EQ(d.log().lines().back(), "VPICD_Physically_Mask 0xF10007");
    d.log().clear();
    // With the IRQ masked, a card interrupt no longer reaches the driver, so nothing is logged.
    d.bench.interrupt();
    EXPECT_TRUE(d.log().entries().empty());
}

TEST(Control, SystemExitAfterAFailedDeviceInitMasksNothing)
{
    Driver d("gf1_int=16\n");
    // gf1_int=16 makes start() fail before any IRQ is virtualised, so System_Exit has nothing to
    // mask.
    ASSERT_TRUE(d.start());
    d.log().clear();
    EXPECT_FALSE(d.control(vmm::System_Exit));
    EXPECT_TRUE(d.log().entries().empty());
}

TEST(VpicdHooks, OnlyTheEoiHookActs)
{
    Driver d("");
    ASSERT_FALSE(d.start());
    const uint32_t irq = d.resident.irq_handle;
    const uint32_t vm = vmm::Machine::Sys_VM_Handle;
    d.log().clear();
    // The virtual-interrupt, mask-change and IRET hooks return false and log nothing. Only EOI
    // acts, by sending the physical EOI and clearing the system VM's interrupt request.
    EXPECT_FALSE(sndvirtd::SNDVIRTD_Virt_Int(irq, vm));
    EXPECT_FALSE(sndvirtd::SNDVIRTD_Mask_Change(irq, vm, true));
    EXPECT_FALSE(sndvirtd::SNDVIRTD_IRET(irq, vm));
    EXPECT_TRUE(d.log().entries().empty());
    sndvirtd::SNDVIRTD_EOI(irq, vm);
    EXPECT_THAT(d.log().lines(),
                ElementsAre("VPICD_Phys_EOI 0xF1000B", "VPICD_Clear_Int_Request 0xF1000B 0x80010000"));
}

}  // namespace
