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

const std::string kOwn = "kavrun-" + std::to_string(::geteuid());
constexpr uid_t kNobody = 65534;

void makeFolder(const fs::path& path, mode_t mode) {
    fs::create_directory(path);
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);  // the umask left out
}

mode_t modeOf(const fs::path& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 ? status.st_mode : 0;  // the type too
}

}  // namespace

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

// A folder others may write gives a private subfolder, made when missing; a subfolder that is
// not plainly the user's own is refused and nothing is made inside it or through it.
TEST(TemporaryFolder, SharedFolderGivesAPrivateSubfolderThatMustBeTheUsersAlone) {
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
        {"a folder its group may write", [](const fs::path& d) { makeFolder(d / "s", 0770); },
         "s", "s/" + kOwn, ""},
        {"a folder of another user", [](const fs::path& d) {
             makeFolder(d / "s", 0755);
             ASSERT_EQ(::chown((d / "s").c_str(), kNobody, kNobody), 0);
         }, "s", "s/" + kOwn, "", true},
        {"the subfolder there already", [](const fs::path& d) {
             makeFolder(d / "s", 01777);
             makeFolder(d / "s" / kOwn, 0700);
         }, "s", "s/" + kOwn, ""},
        {"the subfolder named again, made anew", [](const fs::path& d) { makeFolder(d / "s", 01777); },
         "s/" + kOwn + "/", "s/" + kOwn + "/", ""},
        {"a link planted at the subfolder", [](const fs::path& d) {
             makeFolder(d / "s", 01777);
             makeFolder(d / "own", 0700);
             fs::create_symlink(d / "own", d / "s" / kOwn);
         }, "s", "s/" + kOwn, "a link, not a folder"},
        {"that link named again", [](const fs::path& d) {
             makeFolder(d / "s", 01777);
             makeFolder(d / "own", 0700);
             fs::create_symlink(d / "own", d / "s" / kOwn);
         }, "s/" + kOwn, "s/" + kOwn, "a link, not a folder"},
        {"a file planted at the subfolder", [](const fs::path& d) {
             makeFolder(d / "s", 01777);
             writeFile(d / "s" / kOwn, "");
         }, "s", "s/" + kOwn, "not a folder"},
        {"a subfolder others may read", [](const fs::path& d) {
             makeFolder(d / "s", 01777);
             makeFolder(d / "s" / kOwn, 0705);
         }, "s", "s/" + kOwn, "open to other users"},
        {"a subfolder its group may enter", [](const fs::path& d) {
             makeFolder(d / "s", 01777);
             makeFolder(d / "s" / kOwn, 0710);
         }, "s", "s/" + kOwn, "open to other users"},
        {"a subfolder of another user", [](const fs::path& d) {
             makeFolder(d / "s", 01777);
             makeFolder(d / "s" / kOwn, 0700);
             ASSERT_EQ(::chown((d / "s" / kOwn).c_str(), kNobody, kNobody), 0);
         }, "s", "s/" + kOwn, "owned by another user", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsRoot && !root) {
            std::cout << "[ SKIPPED  ] row \"" << c.name << "\": needs root to give a folder away\n";
            continue;
        }
        TempDir dir;
        c.make(dir.path());
        const os2::TemporaryFolder folder = os2::useTemporaryFolder((dir / c.given).string());
        EXPECT_EQ(folder.path, (dir / c.used).string());
        EXPECT_EQ(folder.refusal, c.refusal);
        if (c.refusal.empty() && c.used.find(kOwn) != std::string::npos) {
            EXPECT_EQ(modeOf(dir / c.used), S_IFDIR | 0700);
        }
        if (fs::exists(dir / "own")) {
            EXPECT_TRUE(fs::is_empty(dir / "own")) << "nothing made through a link";
        }
    }
}
