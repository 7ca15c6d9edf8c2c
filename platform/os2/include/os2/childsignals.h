// The signal dispositions a started program inherits. A program here may ignore a signal for
// itself (a file-size limit then fails a write instead of ending it); what it starts gets the
// default action for such a signal, as if started by a shell. A signal that was already ignored
// when this program started (nohup, a background job) stays ignored for what it starts.
#pragma once

#include <spawn.h>

namespace os2 {

// Whether the signal was ignored when this program started, before any of its own code ran.
bool ignoredAtStart(int signal);

// Adds to the attributes that every signal not ignored at start gets its default action in the
// child (POSIX_SPAWN_SETSIGDEF, kept beside the flags already set).
void setChildSignalDefaults(posix_spawnattr_t& attributes);

}  // namespace os2
