#include "resident/resident_data.h"
#include "sndvirtd.h"

namespace sndvirtd {

void SNDVIRTD_NMI_Handler() { resident.previous_nmi_handler(); }

bool SNDVIRTD_NMI_Event() { return false; }

}  // namespace sndvirtd
