#include "init/init_data.h"
#include "resident/resident_data.h"
#include "sndvirtd.h"
#include "vmm/constants.h"
#include "vmm/services.h"

namespace sndvirtd {

namespace {

// After a failed Device_Init there is no IRQ of the driver's to mask.
bool SNDVIRTD_System_Exit()
{
    if (resident.irq_handle != No_Irq_Handle)
        vmm::VPICD_Physically_Mask(resident.irq_handle);
    return false;
}

}  // namespace

bool SNDVIRTD_Control(uint32_t message, uint32_t)
{
    switch (message) {
    case vmm::Sys_Critical_Init:
        return SNDVIRTD_Sys_Critical_Init();
    case vmm::Device_Init:
        return SNDVIRTD_Device_Init();
    case vmm::System_Exit:
        return SNDVIRTD_System_Exit();
    default:
        return false;
    }
}

}  // namespace sndvirtd
