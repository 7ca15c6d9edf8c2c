// cmd.exe's standard input, shared with the programs a command file starts, as a shell shares
// its own: a line the interpreter reads (PULL, LINEIN) takes that line alone, and the rest reaches
// the next program. Input that can be repositioned (a file) is read ahead in blocks and its
// position given back before each program starts; other input (a pipe, a terminal) cannot be
// given back, so it is read a byte at a time.
#pragma once

namespace cmd {

// Sets how standard input is read. Call in main before anything reads it.
void shareInput();

// Sets the input's position to what the interpreter has taken: call before a program starts.
void handOverInput();

// The same for an exit that skips stdio's own hand-over (an _exit from a signal handler): calls no
// stdio, so it is safe in a handler on the thread that reads the input, unless the signal came in
// the midst of a read of it. The interpreter must not read the input afterwards.
void handOverInputAtAbruptExit();

}  // namespace cmd
