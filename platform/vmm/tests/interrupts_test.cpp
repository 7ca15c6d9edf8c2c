/*
 * Tests the VPICD services against the simulated interrupt controller, and the NMI handler chain.
 * A shared handler records each IRQ handle it serves and, unless a test turns it off, sends the
 * physical EOI the machine demands; the fixture resets both globals. The tests cover which IRQs
 * can be virtualised, delivery only while unmasked, argument checks, and a replaced NMI handler
 * that must chain to the one before it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "vmm/constants.h"
#include "vmm/machine.h"
#include "vmm/services.h"

namespace {

using namespace vmm;

std::vector<uint32_t> served;  // IRQ handles the test's handler saw
bool send_eoi = true;

void hw_int(uint32_t irq_handle, uint32_t)
{
    served.push_back(irq_handle);
    if (send_eoi)
        VPICD_Phys_EOI(irq_handle);
}

VPICD_IRQ_Descriptor descriptor(uint16_t irq)
{
    // Every descriptor uses hw_int as its hardware handler and leaves the other handler slots
    // null.
    return VPICD_IRQ_Descriptor{irq, VPICD_Opt_Read_Hw_IRR, hw_int, nullptr, nullptr, nullptr, nullptr, 500};
}

class Interrupts : public ::testing::Test {
protected:
    Interrupts()
    {
        served.clear();
        send_eoi = true;
    }
    Machine m;
};

TEST_F(Interrupts, VirtualiseRefusesBadOrTakenIrqs)
{
    EXPECT_FALSE(VPICD_Virtualize_IRQ(descriptor(16)));
    EXPECT_FALSE(VPICD_Virtualize_IRQ(descriptor(1)));  // the keyboard's
    VPICD_IRQ_Descriptor d = descriptor(11);
    const auto h = VPICD_Virtualize_IRQ(d);
    ASSERT_TRUE(h);
    EXPECT_FALSE(VPICD_Virtualize_IRQ(descriptor(11)));
    d.VID_Hw_Int_Proc = nullptr;  // the descriptor was copied
    EXPECT_EQ(m.irq(11).descriptor.VID_Hw_Int_Proc, &hw_int);
    d.VID_IRQ_Number = 12;
    EXPECT_THROW(VPICD_Virtualize_IRQ(d), SimulationError);
    // A handle no call returned is unknown and raises an error.
    EXPECT_THROW(VPICD_Physically_Unmask(*h + 1), SimulationError);
}

TEST_F(Interrupts, DeliveredOnlyWhileUnmasked)
{
    const uint32_t h = *VPICD_Virtualize_IRQ(descriptor(11));
    m.raise_irq(11);
    EXPECT_TRUE(served.empty());  // masked from the start
    VPICD_Physically_Unmask(h);
    // Unmasking delivers the request that was raised while the IRQ was masked.
    EXPECT_EQ(served, std::vector<uint32_t>{h});
    m.raise_irq(11);
    EXPECT_EQ(served.size(), 2u);
    VPICD_Physically_Mask(h);
    m.raise_irq(11);
    EXPECT_EQ(served.size(), 2u);
    // Each delivery adds one EOI from hw_int; raise_irq itself adds no service entry.
    EXPECT_EQ(m.log().services(),
              (std::vector<std::string>{"VPICD_Virtualize_IRQ", "VPICD_Physically_Unmask", "VPICD_Phys_EOI",
                                        "VPICD_Phys_EOI", "VPICD_Physically_Mask"}));
}

TEST_F(Interrupts, HandlerWithoutEoiFails)
{
    VPICD_Physically_Unmask(*VPICD_Virtualize_IRQ(descriptor(5)));
    send_eoi = false;
    // The handler returns without an EOI, and the machine reports this when the interrupt is
    // raised.
    EXPECT_THROW(m.raise_irq(5), SimulationError);
}

TEST_F(Interrupts, ClearIntRequestChecksItsArguments)
{
    const uint32_t h = *VPICD_Virtualize_IRQ(descriptor(7));
    VPICD_Clear_Int_Request(h, Machine::Sys_VM_Handle);
    EXPECT_THROW(VPICD_Clear_Int_Request(h, 0x1234), SimulationError);
    // IRQ 9 was never virtualised, so its handle is rejected.
    EXPECT_THROW(VPICD_Phys_EOI(Machine::irq_handle(9)), SimulationError);
}

NMI_Handler previous = nullptr;
int nmi_events = 0;
// Calls the handler it replaced, so the system handler still runs.
void chaining_handler() { previous(); }
void broken_handler() {}
// Only counts calls, and returns false to the machine.
bool nmi_event() { ++nmi_events; return false; }

TEST_F(Interrupts, NmiChainMustReachTheSystemHandler)
{
    nmi_events = 0;
    previous = Get_NMI_Handler_Addr();
    Set_NMI_Handler_Addr(chaining_handler);
    Hook_NMI_Event(nmi_event);
    m.raise_nmi();
    // The chained handler reached the system handler once, and the hooked event ran once.
    EXPECT_EQ(m.system_nmi_calls(), 1u);
    EXPECT_EQ(nmi_events, 1);
    Set_NMI_Handler_Addr(broken_handler);
    // A handler that does not chain is caught when an NMI arrives, not when it is installed.
    EXPECT_THROW(m.raise_nmi(), SimulationError);
    EXPECT_THROW(Set_NMI_Handler_Addr(nullptr), SimulationError);
}

}  // namespace
