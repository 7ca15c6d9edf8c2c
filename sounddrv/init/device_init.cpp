/*
 * Handles Device_Init: it installs the NMI handler and hook, virtualises the profile's IRQ,
 * detects the card and rebases the port table, and only then unmasks the IRQ. When the IRQ cannot
 * be virtualised it returns true and does none of the rest.
 */
#include "init/card_detect.h"
#include "init/init_data.h"
#include "resident/resident_data.h"
#include "sndvirtd.h"
#include "vmm/services.h"

namespace sndvirtd {

bool SNDVIRTD_Device_Init()
{
    resident.previous_nmi_handler = vmm::Get_NMI_Handler_Addr();
    vmm::Set_NMI_Handler_Addr(SNDVIRTD_NMI_Handler);
    vmm::Hook_NMI_Event(SNDVIRTD_NMI_Event);

    init.irq_descriptor.VID_IRQ_Number =
        static_cast<uint16_t>(vmm::Get_Profile_Decimal_Int(Default_Irq, Section, Key_Irq).value);
    const auto handle = vmm::VPICD_Virtualize_IRQ(init.irq_descriptor);
    if (!handle)
        return true;
    resident.irq_handle = *handle;

    resident.base_port =
        static_cast<uint16_t>(vmm::Get_Profile_Hex_Int(Default_Base_Port, Section, Key_Port).value);
    // detect_card_flags reads resident.base_port, so the base port must be read from the profile
    // first.
    resident.card_flags = detect_card_flags();
    // The table holds offsets until this loop adds base_port to each one, so the loop must run
    // exactly once.
    for (uint16_t& port : resident.ports)
        port = static_cast<uint16_t>(port + resident.base_port);

    // Only now may an interrupt or an NMI use the port table and the card flags.
    resident.device_init_complete = true;
    vmm::VPICD_Physically_Unmask(resident.irq_handle);
    return false;
}

}  // namespace sndvirtd
