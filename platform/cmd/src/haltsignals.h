// The signals that halt a command file (SIGTERM, SIGINT, SIGHUP). The interpreter's handlers
// note the halt, which it acts on between clauses; a system call they interrupt must then return
// instead of going on, or a SAY blocked on a full pipe would keep the halt waiting until a reader
// drains it. Nor may the output left over wait on that reader when the run has ended.
#pragma once

namespace cmd {

// Keeps the interpreter's handlers for those signals, noting that one came, but lets them
// interrupt the call under way (no SA_RESTART). Called once the interpreter has put them in:
// from its initialisation exit.
void letHaltsInterrupt();

// After a run that a signal halted, drops what standard output still holds when it cannot take
// it now (a full pipe) instead of waiting for it. True when something was dropped.
bool droppedOutputAHaltLeft();

}  // namespace cmd
