#include "init/init_data.h"
#include "resident/resident_data.h"
#include "vmm/constants.h"
#include "vmm/services.h"

namespace sndvirtd {

bool SNDVIRTD_Sys_Critical_Init()
{
    SNDVIRTD_Get_Buffer_Sizes();
    // The buffer holds both sizes twice over: 1 to 8 pages. Aligning on the
    // page count keeps the buffer inside one 64 KB block of physical memory for DMA.
    const uint32_t pages = (uint32_t{init.buffer_size_a} + init.buffer_size_b + 2047) / 2048;
    const vmm::Page_Block block =
        vmm::_PageAllocate(pages, vmm::PG_SYS, 0, pages - 1, 0, 0xFE, &resident.buffer_physical,
                           vmm::PageUseAlign | vmm::PageContig | vmm::PageFixed);
    if (block.handle == 0)
        return true;
    resident.buffer_linear = block.linear;
    resident.buffer_size = pages * vmm::Page_Size;
    return false;
}

}  // namespace sndvirtd
