/*
 * Implements the NMI and VPICD services over the Machine's handler chain and its sixteen IRQ
 * slots. A driver virtualises an IRQ to get its handle, then uses that handle to mask, unmask and
 * end interrupts. Each handle lookup throws for an IRQ that was never virtualised.
 */
#include "vmm/constants.h"
#include "vmm/hex.h"
#include "vmm/machine.h"
#include "vmm/services.h"

namespace vmm {

NMI_Handler Get_NMI_Handler_Addr()
{
    Machine& m = Machine::current();
    m.log().service("Get_NMI_Handler_Addr", {});
    // This starts as the system's own handler. A driver saves it before installing its own so that
    // its handler can chain on, since raise_nmi requires the system handler to run exactly once.
    return m.nmi_handler();
}

void Set_NMI_Handler_Addr(NMI_Handler handler)
{
    Machine& m = Machine::current();
    m.log().service("Set_NMI_Handler_Addr", {});
    if (handler == nullptr)
        throw SimulationError("Set_NMI_Handler_Addr with no handler");
    m.set_nmi_handler(handler);
}

void Hook_NMI_Event(NMI_Event_Proc proc)
{
    Machine& m = Machine::current();
    m.log().service("Hook_NMI_Event", {});
    if (proc == nullptr)
        throw SimulationError("Hook_NMI_Event with no procedure");
    m.add_nmi_event(proc);
}

std::optional<uint32_t> VPICD_Virtualize_IRQ(const VPICD_IRQ_Descriptor& descriptor)
{
    Machine& m = Machine::current();
    const uint16_t n = descriptor.VID_IRQ_Number;
    m.log().service("VPICD_Virtualize_IRQ", {n, descriptor.VID_Options, descriptor.VID_IRET_Time_Out});
    if (descriptor.VID_Hw_Int_Proc == nullptr)
        throw SimulationError("VPICD_Virtualize_IRQ without a hardware interrupt procedure");
    // n is range-checked before irq(n) is touched. IRQs 0 to 2 are taken by the Machine, and a
    // second request for the same IRQ also gets nullopt.
    if (n > 15 || m.irq(n).taken || m.irq(n).virtualised)
        return std::nullopt;
    Machine::Irq& irq = m.irq(n);
    irq.virtualised = true;
    irq.descriptor = descriptor;
    // The IRQ starts masked, so a request raised now waits until VPICD_Physically_Unmask.
    irq.masked = true;
    // A handle is 0x00F10000 plus the IRQ number, for example 0x00F10005 for IRQ 5.
    return Machine::irq_handle(n);
}

void VPICD_Physically_Mask(uint32_t irq_handle)
{
    Machine& m = Machine::current();
    m.log().service("VPICD_Physically_Mask", {irq_handle});
    m.irq_by_handle(irq_handle).masked = true;
}

void VPICD_Physically_Unmask(uint32_t irq_handle)
{
    Machine& m = Machine::current();
    m.log().service("VPICD_Physically_Unmask", {irq_handle});
    m.irq_by_handle(irq_handle).masked = false;
    // Delivers any request held while the IRQ was masked, unless this is called inside an
    // interrupt.
    m.deliver_pending_irqs();
}

void VPICD_Phys_EOI(uint32_t irq_handle)
{
    Machine& m = Machine::current();
    m.log().service("VPICD_Phys_EOI", {irq_handle});
    // deliver_pending_irqs throws if a hardware procedure returns without this.
    m.irq_by_handle(irq_handle).in_service = false;
}

void VPICD_Clear_Int_Request(uint32_t irq_handle, uint32_t vm)
{
    Machine& m = Machine::current();
    m.log().service("VPICD_Clear_Int_Request", {irq_handle, vm});
    // Only validates the handle, throwing for an unknown one; no IRQ state changes.
    m.irq_by_handle(irq_handle);
    if (vm != m.sys_vm().handle)
        throw SimulationError("VPICD_Clear_Int_Request for unknown VM " + hex(vm));
}

}  // namespace vmm
