#include "resident/resident_data.h"
#include "sndvirtd.h"
#include "vmm/ports.h"
#include "vmm/services.h"

namespace sndvirtd {

// Reads the card's interrupt status and signals the end of interrupt; the sources are served
// once the API and the envelopes are in place.
void SNDVIRTD_Hw_Int(uint32_t irq_handle, uint32_t)
{
    vmm::inp(resident.ports[Irq_Status]);
    vmm::VPICD_Phys_EOI(irq_handle);
}

}  // namespace sndvirtd
