/*
 * Picks a client segment register, or the low 16 bits of a general register, by enum. Each switch
 * covers every enumerator, so the final return 0 is reached only by a value outside the enum.
 */
#include "vmm/client_regs.h"

namespace vmm {

uint16_t Client_Reg_Struc::seg(Client_Seg s) const
{
    switch (s) {
    case Client_Seg::ES: return ES;
    case Client_Seg::CS: return CS;
    case Client_Seg::SS: return SS;
    case Client_Seg::DS: return DS;
    case Client_Seg::FS: return FS;
    case Client_Seg::GS: return GS;
    }
    return 0;
}

// x() keeps the low 16 bits, so SP reads the lower half of ESP.
uint16_t Client_Reg_Struc::off(Client_Off o) const
{
    switch (o) {
    case Client_Off::AX: return EAX.x();
    case Client_Off::BX: return EBX.x();
    case Client_Off::CX: return ECX.x();
    case Client_Off::DX: return EDX.x();
    case Client_Off::SI: return ESI.x();
    case Client_Off::DI: return EDI.x();
    case Client_Off::BP: return EBP.x();
    case Client_Off::SP: return ESP.x();
    }
    return 0;
}

}  // namespace vmm
