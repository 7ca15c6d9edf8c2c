#include "input.h"

#include <cstdio>
#include <unistd.h>

namespace cmd {

namespace {

// The bytes stdio has read from the descriptor that the interpreter has not taken: the rest of the
// stream's buffer (a byte the interpreter puts back is the one it just took, still in the buffer).
// From glibc's stream fields, which a signal handler may read where it may call no stdio function.
off_t unreadBytes(const FILE& stream) { return stream._IO_read_end - stream._IO_read_ptr; }

}  // namespace

void shareInput() {
    // The interpreter reads through stdio, which would read a pipe ahead of the line it wants.
    if (::lseek(STDIN_FILENO, 0, SEEK_CUR) < 0) std::setvbuf(stdin, nullptr, _IONBF, 0);
}

// On a stream read ahead, a flush moves the descriptor's offset back to the stream's position.
void handOverInput() { std::fflush(stdin); }

void handOverInputAtAbruptExit() {
    // Input not read ahead (a pipe, a terminal) has nothing to give back.
    const off_t unread = unreadBytes(*stdin);
    if (unread > 0) ::lseek(STDIN_FILENO, -unread, SEEK_CUR);
}

}  // namespace cmd
