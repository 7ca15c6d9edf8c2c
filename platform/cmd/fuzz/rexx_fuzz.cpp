// Small command files through the interpreter, as cmd.exe hands them to its start call. The run
// is restricted (no files written, no shell) and exit handlers keep it in hand: every host
// command is recorded and not run, terminal output goes nowhere, terminal input is empty, and a
// run that goes on past a bound of clauses is halted.
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

#include "commandfile.h"
#include "fuzz_file.h"
#include "rexx.h"

namespace {

constexpr size_t kMaxSourceBytes = 512;  // small sources: the start call is fuzzed, not the language
constexpr int kMaxHaltTests = 10000;     // the interpreter asks at clauses; a longer run is halted

int gHaltTests = 0;
int gCommands = 0;

LONG APIENTRY recordCommand(LONG, LONG, PEXIT parameter) {
    RXSTRING& rc = reinterpret_cast<RXCMDHST_PARM*>(parameter)->rxcmd_retc;
    ++gCommands;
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

LONG APIENTRY haltLongRuns(LONG, LONG subfunction, PEXIT parameter) {
    if (subfunction == RXHLTTST && ++gHaltTests > kMaxHaltTests)
        reinterpret_cast<RXHLTTST_PARM*>(parameter)->rxhlt_flags.rxfhhalt = 1;
    return RXEXIT_HANDLED;
}

const cmd::RexxWatch& watch() {
    static const cmd::RexxWatch kept{{{"FUZZ_CMD", &recordCommand, RXCMD},
                                      {"FUZZ_SIO", &quietTerminal, RXSIO},
                                      {"FUZZ_HLT", &haltLongRuns, RXHLT}},
                                     true};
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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > kMaxSourceBytes) return 0;
    emptyStandardInput();
    if (::chdir(fuzzsupport::scratchDirectory().c_str()) != 0) std::abort();
    cmd::CommandFile file = cmd::readCommandFile(fuzzsupport::writeInput(data, size));
    if (file.outcome != cmd::ReadOutcome::read) std::abort();
    gHaltTests = 0;
    cmd::runRexx(file.path, std::move(file.text), "", watch());
    return 0;
}
