/*
 * Runs the loader once: Run opens the command file, then a kv.conf writer in the checked temporary
 * folder, copies the lines after the marker, and starts kavrun.exe from the emulator's directory
 * with "-conf" and the kv.conf path. Each step returns a Cause, and the first non-empty one stops
 * the run through fail, which prints usage and the cause and returns Failed. The members are
 * filled in that order, so copy relies on in_ and conf_ being set, and the emulator's directory is
 * looked up only once a marker was found. StartFailed is returned only when the start fails, after
 * kv.conf was committed.
 */
#include "loader.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>

#include "os2/printable.h"
#include "os2/process.h"
#include "os2/profile.h"
#include "os2/starterror.h"
#include "os2/tempfolder.h"
#include "os2/textstream.h"
#include "settingscopy.h"
#include "signalcleanup.h"

namespace kvldr {

namespace fs = std::filesystem;

namespace {

// Unset and empty both give nullopt, so an empty KAVRUNDIR falls back to the profile.
std::optional<std::string> environmentValue(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    return std::string(value);
}

std::string because(const std::string& what, const std::string& path, const std::string& reason) {
    return what + " " + path + ": " + reason;
}

std::string because(const std::string& what, const std::string& path, int error) {
    return because(what, path, os2::errorText(error));
}

constexpr const char* kCannotUseTemporary = "cannot use the temporary directory";

// A step that failed says why; an empty cause means it went well.
using Cause = std::string;

class Run {
public:
    Run(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}

    // The command file is opened before kv.conf is created, so a missing command file leaves no
    // kv.conf behind; only the first argument is used.
    ExitStatus operator()(const std::vector<std::string>& arguments) {
        if (arguments.empty() || arguments.front().empty()) return fail("no command file given");
        if (Cause cause = openCommandFile(arguments.front()); !cause.empty()) return fail(cause);
        if (Cause cause = openConf(); !cause.empty()) return fail(cause);
        if (Cause cause = copy(); !cause.empty()) return fail(cause);

        const std::string program = os2::joinPath(emulatorDir_, "kavrun.exe");
        if (!os2::startProgram(program, {"-conf", confPath_}, emulatorDir_)) {
            // errno is read with no call between it and the failed startProgram.
            report(because("cannot start", program, os2::startErrorText(program, errno)));
            return StartFailed;
        }
        return Started;
    }

private:
    ExitStatus fail(const std::string& cause) {
        out_ << "kvldr - Kavrun loader\nHas to be called from within a cmd file\n";
        report(cause);
        return Failed;
    }

    void report(const std::string& cause) { err_ << "kvldr: " << os2::printable(cause) << '\n'; }

    // The path as passed, else with ".cmd" appended. The cause shown is the ".cmd" name's,
    // unless that name does not exist at all.
    Cause openCommandFile(const std::string& passed) {
        commandFile_ = passed;
        in_ = std::make_unique<os2::TextReader>(commandFile_);
        if (in_->isOpen()) return {};
        // Kept because the second attempt replaces in_. A FIFO named "pipe" with no "pipe.cmd"
        // beside it reports "pipe: not a regular file"; an overlong name fails with ENAMETOOLONG
        // for the ".cmd" name too, so that name is shown.
        const int plainError = in_->error();
        commandFile_ = passed + ".cmd";
        in_ = std::make_unique<os2::TextReader>(commandFile_);
        if (in_->isOpen()) return {};
        if (in_->error() == ENOENT) return because("cannot read", passed, plainError);
        return because("cannot read", commandFile_, in_->error());
    }

    Cause openConf() {
        const os2::TemporaryFolder folder = os2::useTemporaryFolder(os2::temporaryFolderFromEnvironment());
        if (!folder.usable()) return because(kCannotUseTemporary, folder.path, folder.refusal);
        confPath_ = os2::joinPath(folder.path, "kv.conf");
        conf_ = std::make_unique<os2::TextFileWriter>(confPath_);
        if (!conf_->isOpen()) return because("cannot create", confPath_, conf_->error());
        return {};
    }

    // Until kv.conf is in place its private file is removed by any ending, a signal's too.
    // No marker or no emulator directory leaves an empty kv.conf, as every run with nothing to copy.
    Cause copy() {
        RemoveOnSignal cleanup(conf_->temporaryPath());
        const bool found = skipToMarker(*in_);
        // Checked before found, since skipToMarker also returns false on a failed read.
        if (in_->failed()) return because("cannot read", commandFile_, in_->error());
        Cause cause = found ? findEmulatorDirectory() : "no line beginning with KAVRUN_CONF in " + commandFile_;
        if (!cause.empty()) {
            conf_->commit();
            return cause;
        }
        copySettings(*in_, *conf_);
        if (in_->failed()) return because("cannot read", commandFile_, in_->error());
        if (!conf_->commit()) return because("cannot write", confPath_, conf_->error());
        return {};
    }

    // KAVRUNDIR, else the profile; settled as an absolute path so a relative value means the
    // directory the loader was started in.
    Cause findEmulatorDirectory() {
        std::optional<std::string> directory = environmentValue("KAVRUNDIR");
        if (!directory) directory = PrfQueryProfileString(HINI_USERPROFILE, "Kavrun", "Location");
        if (!directory || directory->empty()) {
            // Read only to tell an unreadable profile, such as a FIFO or one over the size limit,
            // apart from one that lacks the location.
            const os2::ProfileFile profile(os2::userProfilePath());
            if (int error = profile.readError())
                return because("cannot read the profile", profile.path(), os2::profileErrorText(error));
            return "the emulator's directory is unknown: set KAVRUNDIR or locate Kavrun in the front end";
        }
        std::error_code error;
        const fs::path absolute = fs::absolute(*directory, error);
        if (error) return "cannot use the emulator's directory " + *directory + ": " + error.message();
        // lexically_normal works on the text alone: "/a/./b/../emu" becomes "/a/emu" whether or
        // not b is a link.
        emulatorDir_ = absolute.lexically_normal().string();
        return {};
    }

    std::ostream& out_;
    std::ostream& err_;
    std::string commandFile_;
    std::unique_ptr<os2::TextReader> in_;
    std::string confPath_;
    std::unique_ptr<os2::TextFileWriter> conf_;
    std::string emulatorDir_;
};

}  // namespace

// A fresh Run for each call, so no member carries over between calls.
ExitStatus runLoader(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    return Run(out, err)(arguments);
}

}  // namespace kvldr
