#include "rexx.h"

#define INCL_RXSUBCOM
#include <rexxsaa.h>

#include <cstring>

#include "commands.h"

namespace cmd {

namespace {

constexpr const char* kEnvironment = "CMD";
constexpr int kUnknownError = 1;
constexpr long kMaxErrorStatus = 255;  // an exit status has one byte

// Puts RC into the buffer the interpreter lends, or a new one when it lends none big enough.
void setReturnCode(PRXSTRING retc, int rc) {
    std::string text = std::to_string(rc);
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
    setReturnCode(retc, outcome.rc);
    return 0;
}

int errorStatus(long rexxStatus) {
    long error = -rexxStatus;
    return error > 0 && error <= kMaxErrorStatus ? static_cast<int>(error) : kUnknownError;
}

}  // namespace

int runRexx(const std::filesystem::path& path, std::string source, std::string arguments) {
    RexxRegisterSubcomExe(kEnvironment, &commandHandler, nullptr);
    RXSTRING instore[2];
    MAKERXSTRING(instore[0], source.data(), static_cast<ULONG>(source.size()));
    MAKERXSTRING(instore[1], nullptr, 0);
    RXSTRING argument;
    MAKERXSTRING(argument, arguments.data(), static_cast<ULONG>(arguments.size()));
    SHORT exitValue = 0;
    RXSTRING result;
    MAKERXSTRING(result, nullptr, 0);

    const APIRET status = RexxStart(arguments.empty() ? 0 : 1, &argument, path.c_str(), instore, kEnvironment,
                                    RXCOMMAND, nullptr, &exitValue, &result);
    if (instore[1].strptr) RexxFreeMemory(instore[1].strptr);
    if (result.strptr) RexxFreeMemory(result.strptr);
    if (status != 0) return errorStatus(static_cast<long>(static_cast<LONG>(status)));
    return exitValue;
}

}  // namespace cmd
