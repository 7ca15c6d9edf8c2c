#include "sndvirtd.h"

namespace sndvirtd {

// Every call fails (AX 0, carry set) until the API's functions are in place.
void SNDVIRTD_API(uint32_t, vmm::Client_Reg_Struc& client)
{
    client.EAX.set_x(0);
    client.carry = true;
}

}  // namespace sndvirtd
