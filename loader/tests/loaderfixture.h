// The loader's test fixture: a scratch root with an emulator folder holding a fake emulator,
// a temporary folder, an empty profile, and the environment pointing at them.
#pragma once

#include <gtest/gtest.h>

#include <sstream>

#include "descriptors.h"
#include "loader.h"
#include "tempdir.h"

namespace loadertest {

using testsupport::readFile;
using testsupport::ScopedEnv;
using testsupport::TempDir;
using testsupport::writeFile;
namespace fs = std::filesystem;

// A fake emulator: records its arguments, working directory, one inherited variable, the
// signals it ignores and the descriptors it holds, and copies the settings file it was given,
// then marks the record complete.
inline const std::string kFakeEmulator = R"(#!/bin/sh
exec 2>/dev/null
rec="$KV_FAKE_RECORD"
grep '^SigIgn:' /proc/self/status > "$rec/ignored"
)" + testsupport::recordOpenDescriptors("$rec/descriptors") + R"(
for a in "$@"; do printf '%s\n' "$a"; done > "$rec/argv"
pwd > "$rec/cwd"
printf '%s' "$KV_PROBE" > "$rec/env"
cp "$2" "$rec/conf"
touch "$rec/done"
)";

class LoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(emulatorDir());
        fs::create_directories(tempDir());
        fs::permissions(tempDir(), fs::perms::owner_all);  // not shared, whatever the umask
        fs::create_directories(root / "record");
        writeFile(emulatorDir() / "kavrun.exe", kFakeEmulator);
        fs::permissions(emulatorDir() / "kavrun.exe", fs::perms::owner_all);
        writeFile(root / "user.ini", "");
    }

    fs::path emulatorDir() const { return root / "kav run"; }
    fs::path tempDir() const { return root / "tmp dir"; }
    fs::path confPath() const { return tempDir() / "kv.conf"; }

    kvldr::ExitStatus run(const std::vector<std::string>& arguments) {
        out.str({});
        err.str({});
        return kvldr::runLoader(arguments, out, err);
    }

    // Waits for the fake emulator to finish its record.
    bool emulatorRan() { return testsupport::waitUntilExists(root / "record" / "done"); }
    std::string record(const char* name) { return readFile(root / "record" / name); }

    void expectUsage(kvldr::ExitStatus status) {
        EXPECT_EQ(status, kvldr::Failed);
        EXPECT_EQ(out.str(), "kvldr - Kavrun loader\nHas to be called from within a cmd file\n");
        EXPECT_NE(err.str(), "");
    }

    TempDir root;
    ScopedEnv record_{"KV_FAKE_RECORD", (root / "record").string()};
    ScopedEnv temp_{"TEMP", tempDir().string()};
    ScopedEnv tmp_{"TMP", std::nullopt};
    ScopedEnv tmpdir_{"TMPDIR", std::nullopt};
    ScopedEnv runtimeDir_{"XDG_RUNTIME_DIR", std::nullopt};
    ScopedEnv kavrundir_{"KAVRUNDIR", emulatorDir().string()};
    ScopedEnv userIni_{"USER_INI", (root / "user.ini").string()};
    std::ostringstream out, err;
};


}  // namespace loadertest
