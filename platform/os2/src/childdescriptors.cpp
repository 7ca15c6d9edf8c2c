/*
 * Spawned children keep only descriptors 0 to 2; every higher one is closed.
 */
#include "os2/childdescriptors.h"

#include <unistd.h>

namespace os2 {

void closeStarterDescriptors(posix_spawn_file_actions_t& actions) {
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
}

}  // namespace os2
