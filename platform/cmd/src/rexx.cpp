/*
 * Runs the command file through RexxStart with its text as in-store source, after prepareSource
 * adds a leading clause. Before the call, the CMD subcommand handler and the system exits are
 * registered: the start exit always, then the watch's exits, then a terminal exit of its own
 * unless the watch already supplies an RXSIO one. Command lines reach runCommand through
 * commandHandler, which keeps a failed RC for the next trace line. The interpreter's status, or
 * else its result string, becomes cmd.exe's exit status.
 */
#include "rexx.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string_view>

#include "commands.h"
#include "haltsignals.h"
#include "output.h"
#include "status.h"

namespace cmd {

namespace {

constexpr const char* kEnvironment = "CMD";
constexpr const char* kStartExit = "CMD_START";
constexpr const char* kTerminalExit = "CMD_TERMINAL";
constexpr std::string_view kLeadingClause = "nop;";
constexpr std::string_view kSkippedFirstLine = "#!";
// What ends that line for the interpreter, which reads an in-store source up to its first NUL.
constexpr std::string_view kFirstLineEnds("\r\n\0", 3);
constexpr int kUnknownError = 1;
constexpr long kMaxErrorStatus = 255;  // an exit status has one byte

// The RC of the last command that failed, until its trace line has shown it.
std::optional<int> gTracedRc;

// Puts RC into the buffer the interpreter lends, or a new one when it lends none big enough.
void setReturnCode(PRXSTRING retc, int rc) {
    std::string text = std::to_string(rc);
    // An RC of -3 needs 2 bytes; a lent buffer shorter than that, or none at all, is replaced by
    // memory from RexxAllocateMemory, and no NUL is written after the digits.
    if (retc->strptr == nullptr || retc->strlength < text.size())
        retc->strptr = static_cast<char*>(RexxAllocateMemory(static_cast<ULONG>(text.size())));
    if (retc->strptr == nullptr) {
        retc->strlength = 0;
        return;
    }
    std::memcpy(retc->strptr, text.data(), text.size());
    retc->strlength = static_cast<ULONG>(text.size());
}

APIRET APIENTRY commandHandler(PRXSTRING command, PUSHORT flags, PRXSTRING retc) {
    const std::string_view line(command->strptr ? command->strptr : "", command->strlength);
    const CommandOutcome outcome = runCommand(line);
    *flags = outcome.failed ? RXSUBCOM_FAILURE : outcome.rc != 0 ? RXSUBCOM_ERROR : RXSUBCOM_OK;
    gTracedRc = *flags == RXSUBCOM_OK ? std::nullopt : std::optional<int>(outcome.rc);
    setReturnCode(retc, outcome.rc);
    return 0;
}

std::string_view textOf(const RXSTRING& text) { return {text.strptr ? text.strptr : "", text.strlength}; }

LONG traceLine(std::string_view text) {
    // Only the trace line after a non-OK command is touched, and only when withTracedRc yields a
    // line for it; that line is printed instead, and the RC is cleared so later trace lines pass
    // through.
    if (!gTracedRc) return RXEXIT_NOT_HANDLED;
    const auto line = withTracedRc(text, *gTracedRc);
    if (!line) return RXEXIT_NOT_HANDLED;
    gTracedRc.reset();
    std::fprintf(stderr, "%s\n", line->c_str());
    return RXEXIT_HANDLED;
}

LONG APIENTRY startExit(LONG, LONG, PEXIT) {
    letHaltsInterrupt();
    return RXEXIT_NOT_HANDLED;
}

// SAY lines go out through sayLine, which keeps the reason when one is lost.
LONG APIENTRY terminalExit(LONG, LONG subfunction, PEXIT parameter) {
    switch (subfunction) {
    case RXSIOSAY:
        sayLine(textOf(reinterpret_cast<RXSIOSAY_PARM*>(parameter)->rxsio_string));
        return RXEXIT_HANDLED;
    case RXSIOTRC:
        return traceLine(textOf(reinterpret_cast<RXSIOTRC_PARM*>(parameter)->rxsio_string));
    default:
        return RXEXIT_NOT_HANDLED;
    }
}

std::vector<RXSYSEXIT> exitList(const RexxWatch& watch) {
    RexxRegisterExitExe(kStartExit, &startExit, nullptr);
    std::vector<RXSYSEXIT> list{{const_cast<char*>(kStartExit), RXINI}};
    bool ownTerminal = true;
    for (const RexxExit& exit : watch.exits) {
        RexxRegisterExitExe(exit.name, exit.handler, nullptr);
        list.push_back({const_cast<char*>(exit.name), exit.function});
        ownTerminal = ownTerminal && exit.function != RXSIO;
    }
    // Added only when no watch exit already handles RXSIO, so the list never names two RXSIO
    // exits.
    if (ownTerminal) {
        RexxRegisterExitExe(kTerminalExit, &terminalExit, nullptr);
        list.push_back({const_cast<char*>(kTerminalExit), RXSIO});
    }
    list.push_back({nullptr, RXENDLST});
    return list;
}

int errorStatus(long rexxStatus) {
    long error = -rexxStatus;
    // A non-zero status is taken as a negated error number, so -40 exits with 40; a value whose
    // negation falls outside 1 to 255 exits with 1.
    return error > 0 && error <= kMaxErrorStatus ? static_cast<int>(error) : kUnknownError;
}

}  // namespace

void prepareSource(std::string& text) {
    if (!text.starts_with(kSkippedFirstLine)) {
        text.insert(0, kLeadingClause);
        return;
    }
    const std::size_t end = text.find_first_of(kFirstLineEnds);
    // The clause goes at the start of the second line, so no line number changes: "#!/x\nsay 1"
    // becomes "#!/x\nnop;say 1". With no line end, or with a NUL first, a new line holding only
    // the clause is put there.
    if (end != std::string::npos && text[end] != '\0') text.insert(end + 1, kLeadingClause);
    else text.insert(std::min(end, text.size()), "\n" + std::string(kLeadingClause));
}

int runRexx(const std::filesystem::path& path, std::string text, std::string arguments,
            const RexxWatch& watch) {
    prepareSource(text);
    RexxRegisterSubcomExe(kEnvironment, &commandHandler, nullptr);
    std::vector<RXSYSEXIT> exits = exitList(watch);
    RXSTRING instore[2];
    MAKERXSTRING(instore[0], text.data(), static_cast<ULONG>(text.size()));
    MAKERXSTRING(instore[1], nullptr, 0);
    RXSTRING argument;
    MAKERXSTRING(argument, arguments.data(), static_cast<ULONG>(arguments.size()));
    SHORT exitValue = 0;
    RXSTRING result;
    MAKERXSTRING(result, nullptr, 0);

    const LONG callType = watch.restricted ? RXCOMMAND | RXRESTRICTED : RXCOMMAND;
    const APIRET status = RexxStart(arguments.empty() ? 0 : 1, &argument, path.c_str(), instore,
                                    kEnvironment, callType, exits.data(), &exitValue, &result);
    std::optional<std::string> resultText;
    if (result.strptr) resultText.emplace(result.strptr, result.strlength);
    // The interpreter may fill the second in-store string with its image of the program; that
    // image and the result are freed here only after the result has been copied.
    if (instore[1].strptr) RexxFreeMemory(instore[1].strptr);
    if (result.strptr) RexxFreeMemory(result.strptr);
    if (status != 0) return errorStatus(static_cast<long>(static_cast<LONG>(status)));
    return exitStatus(resultText);
}

}  // namespace cmd
