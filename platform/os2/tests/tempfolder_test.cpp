/*
 * Tests how the temporary folder is chosen from the environment and then vetted by
 * useTemporaryFolder. The result's path is the folder to use, or the one blamed. Its refusal is
 * empty when the folder is accepted, or otherwise holds the message for the user. The table test
 * builds each layout in a fresh scratch folder. It then checks the path, the refusal, the mode of
 * any private subfolder, and that nothing was created where it must not be.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "os2/tempfolder.h"
#include "tempdir.h"

using testsupport::ScopedEnv;
using testsupport::TempDir;
using testsupport::writeFile;
namespace fs = std::filesystem;

namespace {

// The private subfolder's name: 'kavrun-' followed by the effective user id.
const std::string kOwn = "kavrun-" + std::to_string(::geteuid());
// Owner and group given to folders in the rows that give a folder away. Only root may do that.
constexpr uid_t kNobody = 65534;
// Refusal texts, compared verbatim. kElsewhere is appended to the messages about the subfolder
// itself.
const std::string kNotSticky =
    "others may write it and it has no sticky bit, so they could swap what is written there: use a folder "
    "only you may write, or a sticky one such as /tmp";
const std::string kOtherOwner =
    "owned by another user, who could swap what is written there: use a folder of your own, or a sticky "
    "one such as /tmp";
const std::string kElsewhere = ": set TEMP to a folder only you may write";

void makeFolder(const fs::path& path, mode_t mode) {
    fs::create_directory(path);
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);  // the umask left out
}

// lstat, so a link reports itself rather than its target. Gives 0 when the path is missing.
mode_t modeOf(const fs::path& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 ? status.st_mode : 0;  // the type too
}

}  // namespace

// TEMP, TMP, TMPDIR and XDG_RUNTIME_DIR are tried in that order, with /tmp last. An empty value is
// passed over just like an unset one.
TEST(TemporaryFolder, TempThenTmpThenTmpdirThenRuntimeFolderThenTmpAndEmptyCountsAsUnset) {
    const struct {
        const char* name;
        std::optional<std::string> temp, tmp, tmpdir, runtime;
        std::string expected;
    } cases[] = {
        {"TEMP first", "/t1", "/t2", "/t3", "/r", "/t1"},
        {"TMP next", std::nullopt, "/t2", "/t3", "/r", "/t2"},
        {"TMPDIR next", std::nullopt, std::nullopt, "/t3", "/r", "/t3"},
        {"the runtime folder next", std::nullopt, std::nullopt, std::nullopt, "/r", "/r"},
        {"empty values count as unset", "", "", "", "/r", "/r"},
        {"none", std::nullopt, std::nullopt, std::nullopt, std::nullopt, "/tmp"},
        {"all empty", "", "", "", "", "/tmp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedEnv temp("TEMP", c.temp), tmp("TMP", c.tmp), tmpdir("TMPDIR", c.tmpdir),
            runtime("XDG_RUNTIME_DIR", c.runtime);
        EXPECT_EQ(os2::temporaryFolderFromEnvironment(), c.expected);
    }
}

// The folder is taken where it really is, links followed once. Only a sticky folder of the user's or
// root's that others may write gives a private subfolder, made when missing; any other folder that
// others may write, where they could swap what is written there, is refused, and so is a folder
// inside one, and a subfolder that is not plainly the user's own. Nothing is made inside a refused
// folder or through a link.
TEST(TemporaryFolder, OnlyAStickyFolderGivesAPrivateSubfolderThatMustBeTheUsersAlone) {
    // Rows marked needsRoot chown to kNobody; they are skipped when the test is not run as root.
    const bool root = ::geteuid() == 0;
    const struct {
        const char* name;
        std::function<void(const fs::path&)> make;  // given the scratch folder
        std::string given, used;                    // relative to the scratch folder
        std::string refusal;
        bool needsRoot = false;
    } cases[] = {
        {"a private folder as it is", [](const fs::path& d) { makeFolder(d / "own", 0700); },
         "own", "own", ""},
        {"a missing folder as it is", [](const fs::path&) {}, "gone", "gone", ""},
        {"a sticky shared folder", [](const fs::path& d) { makeFolder(d / "s", 01777); },
         "s", "s/" + kOwn, ""},
        {"a folder its group may write", [](const fs::path& d) { makeFolder(d / "s", 0775); },
         "s", "s", kNotSticky},
        {"a folder all may write", [](const fs::path& d) { makeFolder(d / "s", 0777); },
         "s", "s", kNotSticky},
        {"a folder of another user", [](const fs::path& d) {
             // Mode 0755 lets no one else write, yet the owner alone is enough for a refusal.
             makeFolder(d / "s", 0755);
             ASSERT_EQ(::chown((d / "s").c_str(), kNobody, kNobody), 0);
         }, "s", "s", kOtherOwner, true},
        {"a sticky folder of another user", [](const fs::path& d) {
             makeFolder(d / "s", 01777);
             ASSERT_EQ(::chown((d / "s").c_str(), kNobody, kNobody), 0);
         }, "s", "s", kOtherOwner, true},
        {"the subfolder there already", [](const fs::path& d) {
             makeFolder(d / "s", 01777);
             makeFolder(d / "s" / kOwn, 0700);
         }, "s", "s/" + kOwn, ""},
        {"the subfolder named again, made anew", [](const fs::path& d) { makeFolder(d / "s", 01777); },
         "s/" + kOwn + "/", "s/" + kOwn, ""},
        {"the subfolder named again in a folder without the sticky bit", [](const fs::path& d) {
             // Naming the subfolder directly does not bypass the check: the non-sticky parent s
             // gets blamed.
             makeFolder(d / "s", 0777);
             makeFolder(d / "s" / kOwn, 0700);
         }, "s/" + kOwn, "s", kNotSticky},
        {"the subfolder named again in a sticky folder of another user", [](const fs::path& d) {
             makeFolder(d / "s", 01777);
             makeFolder(d / "s" / kOwn, 0700);
             ASSERT_EQ(::chown((d / "s").c_str(), kNobody, kNobody), 0);
         }, "s/" + kOwn, "s", kOtherOwner, true},
        {"a link to a sticky folder, followed", [](const fs::path& d) {
             makeFolder(d / "s", 01777);
             fs::create_symlink(d / "s", d / "lnk");
         }, "lnk", "s/" + kOwn, ""},
        {"a link to a private folder, followed", [](const fs::path& d) {
             makeFolder(d / "own", 0700);
             // A relative link target, resolved against the folder that holds the link.
             fs::create_symlink("own", d / "lnk");
         }, "lnk", "own", ""},
        {"a folder inside a sticky folder", [](const fs::path& d) {
             makeFolder(d / "s", 01777);
             makeFolder(d / "s" / "mine", 0700);
         }, "s/mine", "s/mine", ""},
        {"a folder inside a folder its group may write", [](const fs::path& d) {
             makeFolder(d / "s", 0775);
             makeFolder(d / "s" / "mine", 0700);
         }, "s/mine", "s", kNotSticky},
        {"a folder inside a folder of another user", [](const fs::path& d) {
             makeFolder(d / "s", 0755);
             makeFolder(d / "s" / "mine", 0700);
             ASSERT_EQ(::chown((d / "s").c_str(), kNobody, kNobody), 0);
         }, "s/mine", "s", kOtherOwner, true},
        {"a folder reached through a link into a folder its group may write", [](const fs::path& d) {
             makeFolder(d / "s", 0775);
             makeFolder(d / "s" / "mine", 0700);
             // The link resolves into s, so the parent that gets checked and refused is s.
             fs::create_symlink(d / "s" / "mine", d / "lnk");
         }, "lnk", "s", kNotSticky},
        {"a link planted at the subfolder", [](const fs::path& d) {
             makeFolder(d / "s", 01777);
             makeFolder(d / "own", 0700);
             // A link sitting at the subfolder's name is refused rather than followed, and the
             // reported path is the subfolder itself.
             fs::create_symlink(d / "own", d / "s" / kOwn);
         }, "s", "s/" + kOwn, "a link, not a folder" + kElsewhere},
        {"that link named again", [](const fs::path& d) {
             makeFolder(d / "s", 01777);
             makeFolder(d / "own", 0700);
             fs::create_symlink(d / "own", d / "s" / kOwn);
         }, "s/" + kOwn, "s/" + kOwn, "a link, not a folder" + kElsewhere},
        {"a file planted at the subfolder", [](const fs::path& d) {
             makeFolder(d / "s", 01777);
             writeFile(d / "s" / kOwn, "");
         }, "s", "s/" + kOwn, "not a folder" + kElsewhere},
        {"a subfolder others may read", [](const fs::path& d) {
             makeFolder(d / "s", 01777);
             // 0705 lets others read and enter, and 0710 below lets the group enter. Both are
             // refused.
             makeFolder(d / "s" / kOwn, 0705);
         }, "s", "s/" + kOwn, "open to other users: chmod 700 it"},
        {"a subfolder its group may enter", [](const fs::path& d) {
             makeFolder(d / "s", 01777);
             makeFolder(d / "s" / kOwn, 0710);
         }, "s", "s/" + kOwn, "open to other users: chmod 700 it"},
        {"a subfolder of another user", [](const fs::path& d) {
             makeFolder(d / "s", 01777);
             makeFolder(d / "s" / kOwn, 0700);
             ASSERT_EQ(::chown((d / "s" / kOwn).c_str(), kNobody, kNobody), 0);
         }, "s", "s/" + kOwn, "owned by another user" + kElsewhere, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsRoot && !root) {
            std::cout << "[ SKIPPED  ] row \"" << c.name << "\": needs root to give a folder away\n";
            continue;
        }
        TempDir scratch;
        // canonical resolves any links in the scratch path, so the expected paths match the
        // resolved ones that get reported.
        const fs::path dir = fs::canonical(scratch.path());  // where it really is
        c.make(dir);
        const os2::TemporaryFolder folder = os2::useTemporaryFolder((dir / c.given).string());
        EXPECT_EQ(folder.path, (dir / c.used).string());
        EXPECT_EQ(folder.refusal, c.refusal);
        // An accepted private subfolder, whether found or made, must be a real folder with mode
        // exactly 0700.
        if (c.refusal.empty() && c.used.find(kOwn) != std::string::npos) {
            EXPECT_EQ(modeOf(dir / c.used), S_IFDIR | 0700);
        }
        // When the folder given is itself refused, no subfolder may have been made inside it.
        if (!c.refusal.empty() && c.given == c.used) {
            EXPECT_FALSE(fs::exists(dir / c.used / kOwn)) << "nothing made in a refused folder";
        }
        // 'own' is the target of the link rows. If it stays empty, nothing was made through a
        // link.
        if (fs::exists(dir / "own")) {
            EXPECT_TRUE(fs::is_empty(dir / "own")) << "nothing made through a link";
        }
    }
}
