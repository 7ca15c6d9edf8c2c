// Who shares cmd.exe's process group, as the system's process table (/proc) tells.
#pragma once

namespace cmd {

// Whether cmd.exe is the leader of its process group and no other process is in it: a job of its
// own, as a job-control shell starts a single command. False when the table cannot be read. A
// process that joins or leaves the group meanwhile may be missed; one that cannot be read is gone.
bool leadsAGroupOfItsOwn();

}  // namespace cmd
