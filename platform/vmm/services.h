#pragma once
// The VMM and VPICD services, by their Windows names. Register results come back as return
// values; `carry` and `zero` are the flags the service would leave. A call that Windows would
// reject as a programming error (wrong arguments, unknown handles, unbalanced nesting, a
// service used where it may not be) raises a SimulationError.
#include <cstdint>
#include <optional>

#include "vmm/client_regs.h"
#include "vmm/ddb.h"

namespace vmm {

// SYSTEM.INI. A null section means "386Enh".
struct Profile_Int {
    uint32_t value;  // the default unless the key has a number
    bool carry;      // the key is missing
    bool zero;       // the key has no value
};
Profile_Int Get_Profile_Decimal_Int(uint32_t default_value, const char* section, const char* key);
Profile_Int Get_Profile_Hex_Int(uint32_t default_value, const char* section, const char* key);
struct Profile_Text {
    const char* text;  // the system's copy of the value, or the default
    bool carry;
    bool zero;
};
Profile_Text Get_Profile_String(const char* default_text, const char* section, const char* key);

// Memory.
struct Page_Block {
    uint32_t handle;  // 0: refused
    uint32_t linear;
};
Page_Block _PageAllocate(uint32_t pages, uint32_t page_type, uint32_t vm, uint32_t align_mask,
                         uint32_t min_phys, uint32_t max_phys, uint32_t* phys_addr, uint32_t flags);

// NMI.
NMI_Handler Get_NMI_Handler_Addr();
void Set_NMI_Handler_Addr(NMI_Handler handler);
void Hook_NMI_Event(NMI_Event_Proc proc);

// VPICD. The descriptor is copied; nullopt: the IRQ is invalid or owned by another device.
std::optional<uint32_t> VPICD_Virtualize_IRQ(const VPICD_IRQ_Descriptor& descriptor);
void VPICD_Physically_Mask(uint32_t irq_handle);
void VPICD_Physically_Unmask(uint32_t irq_handle);
void VPICD_Phys_EOI(uint32_t irq_handle);
void VPICD_Clear_Int_Request(uint32_t irq_handle, uint32_t vm);

// Events and nested execution in the system virtual machine.
uint32_t Get_Sys_VM_Handle();
uint32_t Call_Priority_VM_Event(uint32_t boost, uint32_t vm, uint32_t flags, uint32_t ref_data,
                                Event_Proc proc, uint32_t timeout);
struct Client_State_Buffer {
    Client_Reg_Struc regs;
    uint32_t vm;
};
void Save_Client_State(Client_State_Buffer& buffer);
void Restore_Client_State(const Client_State_Buffer& buffer);
void Begin_Nest_Exec();
void End_Nest_Exec();
void Simulate_Far_Call(uint16_t segment, uint16_t offset);
void Resume_Exec();
void Simulate_Push(uint16_t word);
uint16_t Simulate_Pop();

// Addresses. Map_Flat gives 0xFFFFFFFF for a far pointer that maps to nothing.
uint32_t Map_Flat(Client_Seg segment, Client_Off offset);
struct VM_Addr {
    uint16_t segment;  // a selector for a protected-mode client, a segment for a V86 client
    uint16_t offset;
};
std::optional<VM_Addr> Map_Lin_To_VM_Addr(uint32_t linear, uint32_t limit);

}  // namespace vmm
