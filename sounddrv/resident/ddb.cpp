#include "sndvirtd.h"
#include "vmm/constants.h"

namespace sndvirtd {

// The API entry serves V86 and protected-mode callers alike.
const vmm::VxD_Desc_Block SNDVIRTD_DDB{
    0, vmm::DDK_Version, 0x295A, 5, 0x33, 0,
    {'S', 'N', 'D', 'V', 'I', 'R', 'T', 'D'}, vmm::Undefined_Init_Order,
    SNDVIRTD_Control, SNDVIRTD_API, SNDVIRTD_API, 0, 0, 0, 0, 0};

}  // namespace sndvirtd
