#pragma once
// What the driver module offers the system: its device descriptor and the procedures the
// descriptor and the interrupt descriptor name.
#include <cstdint>

#include "vmm/ddb.h"

namespace sndvirtd {

inline constexpr char Module_Description[] = "SNDVIRTD VxD for wavetable sound card";
extern const vmm::VxD_Desc_Block SNDVIRTD_DDB;

bool SNDVIRTD_Control(uint32_t message, uint32_t vm);
void SNDVIRTD_API(uint32_t vm, vmm::Client_Reg_Struc& client);

void SNDVIRTD_Hw_Int(uint32_t irq_handle, uint32_t vm);
bool SNDVIRTD_Virt_Int(uint32_t irq_handle, uint32_t vm);
void SNDVIRTD_EOI(uint32_t irq_handle, uint32_t vm);
bool SNDVIRTD_Mask_Change(uint32_t irq_handle, uint32_t vm, bool masking);
bool SNDVIRTD_IRET(uint32_t irq_handle, uint32_t vm);

void SNDVIRTD_NMI_Handler();
bool SNDVIRTD_NMI_Event();

// Windows loads the module: every variable takes its load-time value.
void load_module();

}  // namespace sndvirtd
