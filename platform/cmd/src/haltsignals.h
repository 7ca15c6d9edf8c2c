// The signals that halt a command file (SIGTERM, SIGINT, SIGHUP). The interpreter's SIGTERM
// handler notes the halt, which the interpreter acts on between clauses; its SIGHUP handler
// instead halts at once by a jump out of whatever call is under way, which can leave standard
// output locked and its buffer half written. And the interpreter puts its handlers in with
// SA_RESTART, so a SAY blocked on a full pipe would keep any halt waiting until a reader drains it.
#pragma once

namespace cmd {

// Hands each of those signals to the interpreter's SIGTERM handler (which names the signal that
// came), letting it interrupt the call under way (no SA_RESTART). Called once the interpreter has
// put in its handlers: from its initialisation exit.
void letHaltsInterrupt();

}  // namespace cmd
