#pragma once
// Procedure types and the two descriptors a virtual device hands the system: its device
// descriptor block and VPICD's IRQ descriptor. Register-based procedures take the registers
// they read as arguments and return the carry flag (true: carry set).
#include <array>
#include <cstdint>

#include "vmm/client_regs.h"

namespace vmm {

using Control_Proc = bool (*)(uint32_t message, uint32_t vm);
using API_Proc = void (*)(uint32_t vm, Client_Reg_Struc& client);

struct VxD_Desc_Block {
    uint32_t DDB_Next;
    uint16_t DDB_SDK_Version;
    uint16_t DDB_Req_Device_Number;
    uint8_t DDB_Dev_Major_Version;
    uint8_t DDB_Dev_Minor_Version;
    uint16_t DDB_Flags;
    std::array<char, 8> DDB_Name;  // blank-padded, no terminator
    uint32_t DDB_Init_Order;
    Control_Proc DDB_Control_Proc;
    API_Proc DDB_V86_API_Proc;
    API_Proc DDB_PM_API_Proc;
    uint32_t DDB_V86_API_CSIP;
    uint32_t DDB_PM_API_CSIP;
    uint32_t DDB_Reference_Data;
    uint32_t DDB_Service_Table_Ptr;
    uint32_t DDB_Service_Table_Size;
};

using Hw_Int_Proc = void (*)(uint32_t irq_handle, uint32_t vm);
using Virt_Int_Proc = bool (*)(uint32_t irq_handle, uint32_t vm);
using EOI_Proc = void (*)(uint32_t irq_handle, uint32_t vm);
using Mask_Change_Proc = bool (*)(uint32_t irq_handle, uint32_t vm, bool masking);
using IRET_Proc = bool (*)(uint32_t irq_handle, uint32_t vm);

struct VPICD_IRQ_Descriptor {
    uint16_t VID_IRQ_Number;
    uint16_t VID_Options;
    Hw_Int_Proc VID_Hw_Int_Proc;
    Virt_Int_Proc VID_Virt_Int_Proc;
    EOI_Proc VID_EOI_Proc;
    Mask_Change_Proc VID_Mask_Change_Proc;
    IRET_Proc VID_IRET_Proc;
    uint32_t VID_IRET_Time_Out;  // milliseconds
};

using NMI_Handler = void (*)();
using NMI_Event_Proc = bool (*)();
using Event_Proc = void (*)(uint32_t vm, uint32_t ref_data, Client_Reg_Struc& client);

}  // namespace vmm
