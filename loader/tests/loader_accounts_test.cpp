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

#include "loaderfixture.h"
#include "tempdir.h"

namespace {

struct Account {
    std::string name;
    std::string uid;
    std::string subfolder;      // its private subfolder's name, kavrun-<uid>
    std::string privateFolder;  // that subfolder of /tmp
};

std::optional<Account> account(const char* name) {
    const passwd* entry = ::getpwnam(name);
    if (!entry) return std::nullopt;
    const std::string uid = std::to_string(entry->pw_uid);
    return Account{name, uid, "kavrun-" + uid, "/tmp/kavrun-" + uid};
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
// error; `as USER command...` runs a command as USER. The emulator reads its settings only once
// /tmp/kv/go exists (it does unless a scenario removes it); `got` waits for the last started
// emulator and prints the settings file it was given and what it read there.
const std::string kPrelude = std::string(R"sh(
exec 3<')sh") + KVLDR_BINARY + R"sh(' || exit 99
mount --make-rprivate / && mount -t tmpfs -o mode=1777 kvtmp /tmp || exit 99
mkdir -m 755 /tmp/kv && cat <&3 >/tmp/kv/kvldr && chmod 755 /tmp/kv/kvldr && exec 3<&-
cat >/tmp/kv/record <<'KV_RECORDER'
)sh" + loadertest::kFakeEmulator + R"sh(
KV_RECORDER
printf '#!/bin/sh\ni=0\nwhile [ ! -e /tmp/kv/go ] && [ $i -lt 600 ]; do sleep 0.1; i=$((i+1)); done\n' \
  >/tmp/kv/kavrun.exe && echo 'exec /tmp/kv/record "$@"' >>/tmp/kv/kavrun.exe
chmod 755 /tmp/kv/record /tmp/kv/kavrun.exe && touch /tmp/kv/go
printf 'KAVRUN_CONF\nsettings\n' >/tmp/kv/run.cmd && chmod 644 /tmp/kv/run.cmd
as() { u=$1; shift; runuser -u "$u" -- env -i PATH=/usr/bin:/bin KAVRUNDIR=/tmp/kv "$@"; }
runs=0
load() {
  u=$1; shift; runs=$((runs+1)); rec=/tmp/kv/rec$runs
  mkdir -m 700 $rec && chown "$u" $rec
  as "$u" KV_FAKE_RECORD=$rec "$@" /tmp/kv/kvldr /tmp/kv/run.cmd >/dev/null 2>/tmp/kv/err; loaded=$?
  echo "$u $loaded $(cat /tmp/kv/err)"
}
got() {
  [ $loaded -eq 0 ] || return 0
  i=0; while [ ! -e $rec/done ] && [ $i -lt 600 ]; do sleep 0.1; i=$((i+1)); done
  sed -n 2p $rec/argv; tr -d '\r' <$rec/conf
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

// What the other user planted is neither written into nor through; the message names the folder and
// says what to change, since the user cannot remove what another planted in a sticky folder.
TEST_F(LoaderAccounts, APlantedSubfolderIsRefusedWithWhatToChange) {
    const std::string a = first_->name, b = second_->name, folder = first_->privateFolder;
    const std::string elsewhere = ": set TEMP to a folder only you may write";
    const struct {
        const char* name;
        std::string plant;
        std::string reason;
    } cases[] = {
        {"a link to the other user's folder",
         "as " + b + " mkdir -m 777 /tmp/planted; as " + b + " ln -s /tmp/planted " + folder,
         "a link, not a folder" + elsewhere},
        {"a file of the other user", "as " + b + " touch " + folder, "not a folder" + elsewhere},
        {"a fifo of the other user", "as " + b + " mkfifo " + folder, "not a folder" + elsewhere},
        {"a folder of the other user", "as " + b + " mkdir -m 777 " + folder,
         "owned by another user" + elsewhere},
        {"the user's own folder, open to others", "as " + a + " mkdir -m 755 " + folder,
         "open to other users: chmod 700 it"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(inPrivateTmp(c.plant + "; load " + a + "; find /tmp -name \"kv.conf*\""),
                  a + " 1 kvldr: cannot use the temporary directory " + folder + ": " + c.reason + "\n");
    }
}

// The folder is taken where it really is: every folder from / down to it must be safe from other
// users (owned by the user or root, and writable by nobody else unless sticky), and the emulator
// gets the resolved path, so a link that another user points elsewhere later changes nothing. Here
// the second account runs the loader while the first has planted a kv.conf of its own in
// /tmp/att, and points /tmp/lnk there after the loader ended and before the emulator reads.
TEST_F(LoaderAccounts, TheTemporaryFolderIsCheckedAndHandedOnWhereItReallyIs) {
    const std::string other = first_->name, user = second_->name, uid = second_->uid;
    const std::string plant = "as " + other + " mkdir -m 755 /tmp/att /tmp/att/" + second_->subfolder +
                              " && as " + other + " sh -c 'echo \"mount c /\" >/tmp/att/" +
                              second_->subfolder + "/kv.conf'\n";
    const std::string swap = "\nas " + other + " ln -sfn /tmp/att /tmp/lnk; touch /tmp/kv/go; got";
    const std::string refused = user + " 1 kvldr: cannot use the temporary directory ";
    const std::string used = user + " 0 \n", home = "/home/" + user;
    const struct {
        const char* name;
        std::string make;
        std::string temp;
        std::string expected;
    } cases[] = {
        {"another user's link to /tmp", "as " + other + " ln -s /tmp /tmp/lnk", "/tmp/lnk",
         used + second_->privateFolder + "/kv.conf\nsettings\n"},
        {"another user's link to the user's own folder",
         "as " + user + " mkdir -m 700 /tmp/mine; as " + other + " ln -s /tmp/mine /tmp/lnk", "/tmp/lnk",
         used + "/tmp/mine/kv.conf\nsettings\n"},
        {"a folder in another user's folder",
         "as " + other + " mkdir -m 755 /tmp/shared; mkdir -m 700 /tmp/shared/mine; chown " + user +
             " /tmp/shared/mine", "/tmp/shared/mine",
         refused + "/tmp/shared: owned by another user, who could swap what is written there: use a "
                   "folder of your own, or a sticky one such as /tmp\n"},
        {"a folder in a folder all may write without the sticky bit",
         "mkdir -m 777 /tmp/open; as " + user + " mkdir -m 700 /tmp/open/mine", "/tmp/open/mine",
         refused + "/tmp/open: others may write it and it has no sticky bit, so they could swap what is "
                   "written there: use a folder only you may write, or a sticky one such as /tmp\n"},
        {"/tmp", "", "/tmp", used + second_->privateFolder + "/kv.conf\nsettings\n"},
        {"/var/tmp", "mount -t tmpfs -o mode=1777 kvvar /var/tmp", "/var/tmp",
         used + "/var/tmp/" + second_->subfolder + "/kv.conf\nsettings\n"},
        {"the user's runtime folder",
         "mount -t tmpfs -o mode=755 kvrun /run/user && mkdir -m 700 /run/user/" + uid + " && chown " +
             user + " /run/user/" + uid, "/run/user/" + uid,
         used + "/run/user/" + uid + "/kv.conf\nsettings\n"},
        {"a folder in the user's home",
         "mount -t tmpfs -o mode=755 kvhome /home && mkdir -m 755 " + home + " && chown " + user + " " +
             home + " && as " + user + " mkdir -m 700 " + home + "/tmp", home + "/tmp",
         used + home + "/tmp/kv.conf\nsettings\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(inPrivateTmp(plant + c.make + "\nrm /tmp/kv/go; load " + user + " TEMP=" + c.temp + swap),
                  c.expected);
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
