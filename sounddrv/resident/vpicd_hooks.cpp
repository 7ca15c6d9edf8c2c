#include "sndvirtd.h"
#include "vmm/services.h"

namespace sndvirtd {

// The card's interrupt is never handed to a virtual machine, so these have nothing to do.
bool SNDVIRTD_Virt_Int(uint32_t, uint32_t) { return false; }
bool SNDVIRTD_Mask_Change(uint32_t, uint32_t, bool) { return false; }
bool SNDVIRTD_IRET(uint32_t, uint32_t) { return false; }

void SNDVIRTD_EOI(uint32_t irq_handle, uint32_t vm)
{
    vmm::VPICD_Phys_EOI(irq_handle);
    vmm::VPICD_Clear_Int_Request(irq_handle, vm);
}

}  // namespace sndvirtd
