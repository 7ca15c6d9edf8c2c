// The descriptors a started program gets of its starter's: 0, 1 and 2, and nothing else. No
// pipe, display connection or file that the starter holds stays open in the program, whether
// or not the starter marked it close-on-exec; a pipe's end left in a program would keep the
// pipe open for as long as that program runs.
#pragma once

#include <spawn.h>

namespace os2 {

// Adds to the actions that every descriptor above 2 is closed in the child. Added after the
// actions that set 0-2 from other descriptors or use one (such as a terminal's), since those
// run in order.
void closeStarterDescriptors(posix_spawn_file_actions_t& actions);

}  // namespace os2
