// Small command files through the interpreter, as cmd.exe hands them to its start call. Each
// input byte picks a piece of a command file: line ends, blanks, comment brackets, clause ends
// and continuations, quotes, Ctrl-Z, a byte order mark, a skipped first line and a few whole
// clauses. NUL is no piece: cmd.exe refuses a file holding one before the interpreter sees it. No piece
// loops, jumps or calls, so each run is short: the start call is fuzzed, not the language. The
// run is restricted (no files written, no shell), every host command goes to an exit handler
// that records it instead, terminal output goes nowhere and terminal input is empty.
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>
#include <vector>
#include <fcntl.h>
#include <unistd.h>

#include "commandfile.h"
#include "fuzz_file.h"
#include "rexx.h"

namespace {

constexpr size_t kMaxPieces = 256;  // per command file

constexpr std::string_view kPieces[] = {
    "\n", "\r\n", "\r", " ", "\t", "\v", "/*", "*/", ";", ",", "-", "--", "#!", "\x1A",
    "\xEF\xBB\xBF", "'", "\"", ":", "=", "x", "1", "say 1", "nop", "exit", "exit 256", "exit -1",
    "'kvldr x'", "kvldr",
    "'set kvfuzz=a '", "x:", "parse source a b c", "trace r", "if 1 then", "else", "address system",
    "return", "KAVRUN_CONF", "exit 2.56E2", "exit 0.5", "numeric digits 3", "exit 999+1", "E", ".",
};

std::vector<std::string> gCommands;  // the host commands of the current input, none of them run

LONG APIENTRY recordCommand(LONG, LONG, PEXIT parameter) {
    auto* host = reinterpret_cast<RXCMDHST_PARM*>(parameter);
    const RXSTRING& command = host->rxcmd_command;
    RXSTRING& rc = host->rxcmd_retc;
    gCommands.emplace_back(command.strptr ? command.strptr : "", command.strlength);
    if (rc.strptr == nullptr || rc.strlength < 1) rc.strptr = static_cast<char*>(RexxAllocateMemory(1));
    if (rc.strptr == nullptr) std::abort();
    rc.strptr[0] = '0';
    rc.strlength = 1;
    return RXEXIT_HANDLED;
}

LONG APIENTRY quietTerminal(LONG, LONG subfunction, PEXIT parameter) {
    switch (subfunction) {
    case RXSIOTRD:
        reinterpret_cast<RXSIOTRD_PARM*>(parameter)->rxsiotrd_retc.strlength = 0;
        return RXEXIT_HANDLED;
    case RXSIODTR:
        reinterpret_cast<RXSIODTR_PARM*>(parameter)->rxsiodtr_retc.strlength = 0;
        return RXEXIT_HANDLED;
    default:
        return RXEXIT_HANDLED;
    }
}

std::string commandFile(const uint8_t* data, size_t size) {
    std::string text;
    for (size_t i = 0; i < size; ++i) text += kPieces[data[i] % std::size(kPieces)];
    return text;
}

const cmd::RexxWatch& watch() {
    static const cmd::RexxWatch kept{
        {{"FUZZ_CMD", &recordCommand, RXCMD}, {"FUZZ_SIO", &quietTerminal, RXSIO}}, true};
    return kept;
}

// Standard input that the interpreter's stream functions might read is empty.
void emptyStandardInput() {
    static const bool done = [] {
        const int null = ::open("/dev/null", O_RDONLY);
        return null >= 0 && ::dup2(null, STDIN_FILENO) >= 0;
    }();
    if (!done) std::abort();
}

}  // namespace

// What the interpreter loses on its own (see the thread per run) is no leak of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libregina"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > kMaxPieces) return 0;
    emptyStandardInput();
    if (::chdir(fuzzsupport::scratchDirectory().c_str()) != 0) std::abort();
    const std::string text = commandFile(data, size);
    cmd::CommandFile file = cmd::readCommandFile(
        fuzzsupport::writeInput(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    if (file.outcome != cmd::ReadOutcome::read) std::abort();
    gCommands.clear();
    // The interpreter keeps memory per thread and loses some on a syntax error: a thread of its
    // own per run gives it all back, as cmd.exe's ending does.
    std::thread([&file] { cmd::runRexx(file.path, std::move(file.text), "", watch()); }).join();
    return 0;
}
