#include "init/init_data.h"

#include "sndvirtd.h"
#include "vmm/constants.h"

namespace sndvirtd {

// The IRQ number is left at 0 here; Device_Init fills it from the profile.
Init_Data initial_init_data()
{
    Init_Data d;
    d.irq_descriptor = vmm::VPICD_IRQ_Descriptor{
        0, vmm::VPICD_Opt_Read_Hw_IRR, SNDVIRTD_Hw_Int, SNDVIRTD_Virt_Int, SNDVIRTD_EOI,
        SNDVIRTD_Mask_Change, SNDVIRTD_IRET, 500};
    return d;
}

Init_Data init = initial_init_data();

}  // namespace sndvirtd
