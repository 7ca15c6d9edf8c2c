#pragma once
// The API's functions that take or hand back words on the caller's stack. Each returns false
// for a failure, which the API reports with AX 0 and the carry flag.
#include "vmm/client_regs.h"

namespace sndvirtd {

bool register_callbacks_and_table(vmm::Client_Reg_Struc& client);  // function 0
bool get_dma_buffer(vmm::Client_Reg_Struc& client);                 // function 1
bool register_midi_callback(vmm::Client_Reg_Struc& client);         // function 3

}  // namespace sndvirtd
