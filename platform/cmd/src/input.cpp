#include "input.h"

#include <cstdio>
#include <unistd.h>

namespace cmd {

void shareInput() {
    // The interpreter reads through stdio, which would read a pipe ahead of the line it wants.
    if (::lseek(STDIN_FILENO, 0, SEEK_CUR) < 0) std::setvbuf(stdin, nullptr, _IONBF, 0);
}

// On a stream read ahead, a flush moves the descriptor's offset back to the stream's position.
void handOverInput() { std::fflush(stdin); }

}  // namespace cmd
