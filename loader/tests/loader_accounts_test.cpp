// Two accounts sharing one /tmp. Each scenario runs as root in a private mount namespace with a
// tmpfs of its own on /tmp, so the host's /tmp is never touched; the loader runs there as two
// existing system accounts through runuser.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <pwd.h>
#include <string>
#include <unistd.h>

#include "tempdir.h"

namespace {

struct Account {
    std::string name;
    std::string subfolder;      // its private subfolder's name, kavrun-<uid>
    std::string privateFolder;  // that subfolder of /tmp
};

std::optional<Account> account(const char* name) {
    const passwd* entry = ::getpwnam(name);
    if (!entry) return std::nullopt;
    const std::string subfolder = "kavrun-" + std::to_string(entry->pw_uid);
    return Account{name, subfolder, "/tmp/" + subfolder};
}

// What the command printed on its standard output, and its wait status.
std::string outputOf(const std::string& command, int& status) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    std::string output;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe.get())) output += buffer;
    status = ::pclose(pipe.release());
    return output;
}

// The loader, a fake emulator and a command file wait in /tmp/kv (root's, 0755); the loader is
// opened before the tmpfs is mounted, since the build may itself lie under /tmp. `load USER
// [NAME=VALUE...]` runs the loader as USER with a bare environment (no TEMP, TMP, TMPDIR,
// XDG_RUNTIME_DIR unless given) and prints the user, its exit status and what it said on standard
// error; `as USER command...` runs a command as USER.
const std::string kPrelude = std::string(R"sh(
exec 3<')sh") + KVLDR_BINARY + R"sh(' || exit 99
mount --make-rprivate / && mount -t tmpfs -o mode=1777 kvtmp /tmp || exit 99
mkdir -m 755 /tmp/kv && cat <&3 >/tmp/kv/kvldr && chmod 755 /tmp/kv/kvldr && exec 3<&-
printf '#!/bin/sh\nexit 0\n' >/tmp/kv/kavrun.exe && chmod 755 /tmp/kv/kavrun.exe
printf 'KAVRUN_CONF\nsettings\n' >/tmp/kv/run.cmd && chmod 644 /tmp/kv/run.cmd
as() { u=$1; shift; runuser -u "$u" -- env -i PATH=/usr/bin:/bin KAVRUNDIR=/tmp/kv "$@"; }
load() {
  u=$1; shift
  as "$u" "$@" /tmp/kv/kvldr /tmp/kv/run.cmd >/dev/null 2>/tmp/kv/err; echo "$u $? $(cat /tmp/kv/err)"
}
)sh";

// Runs the script after the prelude in a namespace of its own; its printed lines. The shell keeps
// the script file open, so the tmpfs that hides it does not stop it.
std::string inPrivateTmp(const std::string& script) {
    testsupport::TempDir dir;
    testsupport::writeFile(dir / "scenario.sh", kPrelude + script + "\n");
    int status = 0;
    std::string output = outputOf("unshare -m sh '" + (dir / "scenario.sh").string() + "' 2>&1", status);
    EXPECT_EQ(status, 0) << output;
    return output;
}

class LoaderAccounts : public ::testing::Test {
protected:
    void SetUp() override {
        if (::geteuid() != 0) GTEST_SKIP() << "needs root to run the loader as other accounts";
        int status = 0;
        outputOf("unshare -m true 2>&1", status);
        if (status != 0) GTEST_SKIP() << "unshare -m is not available here";
        first_ = account("nobody");
        second_ = account("daemon");
        if (!first_ || !second_) GTEST_SKIP() << "the accounts nobody and daemon are needed";
    }

    std::optional<Account> first_, second_;
};

}  // namespace

TEST_F(LoaderAccounts, OneUsersRunNeverBlocksAnothersInASharedTmp) {
    const std::string a = first_->name, b = second_->name;
    const std::string show = "for d in " + first_->privateFolder + " " + second_->privateFolder +
                             "; do echo \"$d $(stat -c \"%U %a\" $d) $(tr -d \"\\r\" <$d/kv.conf)\"; done";
    EXPECT_EQ(inPrivateTmp("load " + a + "; load " + b + "; load " + a + "; " + show),
              a + " 0 \n" + b + " 0 \n" + a + " 0 \n" +
              first_->privateFolder + " " + a + " 700 settings\n" +
              second_->privateFolder + " " + b + " 700 settings\n");
}

// What the other user planted is neither written into nor through; the message names the folder.
TEST_F(LoaderAccounts, AFolderPlantedByAnotherUserIsRefusedWithAMessage) {
    const std::string a = first_->name, b = second_->name, folder = first_->privateFolder;
    const struct {
        const char* name;
        std::string plant;
        std::string reason;
    } cases[] = {
        {"a link to the other user's folder",
         "as " + b + " mkdir -m 777 /tmp/planted; as " + b + " ln -s /tmp/planted " + folder,
         "a link, not a folder"},
        {"a folder of the other user", "as " + b + " mkdir -m 777 " + folder, "owned by another user"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(inPrivateTmp(c.plant + "; load " + a + "; find /tmp -name \"kv.conf*\""),
                  a + " 1 kvldr: cannot use the temporary directory " + folder + ": " + c.reason + "\n");
    }
}

// The owner of a folder may rename whatever lies in it, so a sticky folder of another user is no
// place for the private subfolder: that user could swap it for a link to a folder of theirs after
// the loader wrote kv.conf and before the emulator reads it. Such a folder is refused outright; in
// a sticky folder of the user's own the swap fails and the emulator reads the user's settings.
TEST_F(LoaderAccounts, AStickyFolderOfAnotherUserIsRefusedSinceItsOwnerCouldSwapTheSubfolder) {
    const std::string a = first_->name, b = second_->name, own = "/tmp/shared/" + first_->subfolder;
    const std::string swap = "as " + b + " sh -c 'mv " + own + " /tmp/shared/aside" +
                             " && mkdir /tmp/shared/theirs" +
                             " && echo \"mount c /\" >/tmp/shared/theirs/kv.conf" +
                             " && ln -s theirs " + own + "' 2>/dev/null";
    const std::string emulatorReads = "as " + a + " cat " + own + "/kv.conf 2>/dev/null | tr -d \"\\r\"";
    const struct {
        const char* name;
        std::string owner;  // of the sticky /tmp/shared
        std::string expected;
    } cases[] = {
        {"another user's folder", b,
         a + " 1 kvldr: cannot use the temporary directory /tmp/shared: owned by another user, who could "
             "swap what is written there: use a folder of your own, or a sticky one such as /tmp\n"},
        {"the user's own folder", a, a + " 0 \nsettings\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(inPrivateTmp("as " + c.owner + " mkdir -m 1777 /tmp/shared; load " + a +
                               " TEMP=/tmp/shared; " + swap + "; " + emulatorReads),
                  c.expected);
    }
}
