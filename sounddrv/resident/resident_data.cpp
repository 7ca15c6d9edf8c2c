#include "resident/resident_data.h"

#include "init/init_data.h"
#include "sndvirtd.h"

namespace sndvirtd {

Resident_Data resident;

void load_module()
{
    resident = Resident_Data{};
    init = initial_init_data();
}

}  // namespace sndvirtd
