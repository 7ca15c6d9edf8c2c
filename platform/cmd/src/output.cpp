/*
 * Writes SAY lines to standard output and cmd.exe's reports to standard error. gFirstError keeps
 * the errno of the first failed write, so that lostOutput, called at the end, can name the reason.
 */
#include "output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "os2/printable.h"

namespace cmd {

namespace {

int gFirstError = 0;  // errno of the first write that failed, 0 when none has

bool failed(bool writeFailed) {
    if (writeFailed && gFirstError == 0) gFirstError = errno;
    return writeFailed;
}

}  // namespace

void sayLine(std::string_view text) {
    // Cleared first so that a failure which sets no errno records 0, and lostOutput then gives an
    // empty reason.
    errno = 0;
    if (failed(std::fwrite(text.data(), 1, text.size(), stdout) != text.size())) return;
    if (failed(std::fputc('\n', stdout) == EOF)) return;
    failed(std::fflush(stdout) != 0);
}

std::optional<std::string> lostOutput() {
    errno = 0;
    const bool flushFailed = failed(std::fflush(stdout) != 0);
    if (!flushFailed && !std::ferror(stdout)) return std::nullopt;
    return gFirstError != 0 ? std::string(std::strerror(gFirstError)) : std::string();
}

void report(const std::string& text) { std::cerr << "cmd.exe: " << os2::printable(text) << "\n"; }

}  // namespace cmd
