/*
 * Numeric values of Windows 3.1 virtual-device constants, shared by the simulated machine and the
 * driver. The services compare messages by equality and test flags as bits.
 */
#pragma once
// Values of the Windows 3.1 VMM, VPICD and _PageAllocate constants that the driver passes.
#include <cstdint>

namespace vmm {

inline constexpr uint16_t DDK_Version = 0x030A;
inline constexpr uint32_t Undefined_Init_Order = 0x80000000;

// Control messages.
inline constexpr uint32_t Sys_Critical_Init = 0x00;
// Control messages are consecutive numbers sent one at a time, so they are compared, never
// combined.
inline constexpr uint32_t Device_Init = 0x01;
inline constexpr uint32_t Init_Complete = 0x02;
inline constexpr uint32_t Sys_VM_Init = 0x03;
inline constexpr uint32_t VM_Init = 0x04;
inline constexpr uint32_t System_Exit = 0x05;
inline constexpr uint32_t Sys_Critical_Exit = 0x06;

// _PageAllocate page types and flags.
inline constexpr uint32_t PG_VM = 0;
inline constexpr uint32_t PG_SYS = 1;
// The Page flags are single bits meant to be OR-ed together, unlike PG_VM and PG_SYS, which choose
// a page type.
inline constexpr uint32_t PageZeroInit = 0x00000001;
inline constexpr uint32_t PageUseAlign = 0x00000002;
inline constexpr uint32_t PageContig = 0x00000004;
inline constexpr uint32_t PageFixed = 0x00000008;
inline constexpr uint32_t PageLocked = 0x00000080;
inline constexpr uint32_t Page_Size = 4096;

// Priority boosts and Call_Priority_VM_Event flags.
inline constexpr uint32_t Reserved_Low_Boost = 0x00000001;
inline constexpr uint32_t Cur_Run_VM_Boost = 0x00000004;
inline constexpr uint32_t Low_Pri_Device_Boost = 0x00000010;
inline constexpr uint32_t High_Pri_Device_Boost = 0x00001000;
inline constexpr uint32_t Critical_Section_Boost = 0x00100000;
inline constexpr uint32_t Time_Critical_Boost = 0x00400000;
inline constexpr uint32_t Reserved_High_Boost = 0x40000000;
// Call_Priority_VM_Event rejects any flag bit outside these five, and run_events tests
// PEF_Wait_For_STI as the literal bit 0x01.
inline constexpr uint32_t PEF_Wait_For_STI = 0x01;
inline constexpr uint32_t PEF_Wait_Not_Crit = 0x02;
inline constexpr uint32_t PEF_Dont_Unboost = 0x04;
inline constexpr uint32_t PEF_Always_Sched = 0x08;
inline constexpr uint32_t PEF_Time_Out = 0x10;

// VPICD IRQ descriptor options.
inline constexpr uint16_t VPICD_Opt_Read_Hw_IRR = 0x0001;
inline constexpr uint16_t VPICD_Opt_Can_Share = 0x0002;

}  // namespace vmm
