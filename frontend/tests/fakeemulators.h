// Fake emulators that tests install as kavrun.exe. Each records into the folder named by
// KV_FAKE_RECORD.
#pragma once

#include "descriptors.h"
#include "tempdir.h"

#include <cstdlib>
#include <filesystem>
#include <string>

// Records its arguments (argv), its folder (cwd) and a copy of the settings file (conf), then
// says it is done (done).
inline constexpr char kRecordingEmulator[] = R"(#!/bin/sh
rec="$KV_FAKE_RECORD"
for a in "$@"; do printf '%s\n' "$a"; done > "$rec/argv"
pwd > "$rec/cwd"
cp "$2" "$rec/conf"
touch "$rec/done"
)";

// Says it started (started), waits to be told to go (go), then writes more than any pipe holds,
// as an emulator may in hours, and records "wrote" or the status its writer ended with (result).
inline constexpr char kChattyEmulator[] = R"(#!/bin/sh
rec="$KV_FAKE_RECORD"
touch "$rec/started"
while [ ! -e "$rec/go" ]; do sleep 0.05; done
if yes 'emulator line' | head -c 20000000; then r=wrote; else r=$?; fi
echo $r > "$rec/result.tmp"
mv "$rec/result.tmp" "$rec/result"
)";

// Lists the descriptors it holds (descriptors), as testsupport/descriptors.h reads them.
inline const std::string kDescriptorRecordingEmulator =
    "#!/bin/sh\n" + testsupport::recordOpenDescriptors("$KV_FAKE_RECORD/descriptors");

// A fake emulator installed as kavrun.exe in its own folder, recording into another, with the
// build's cmd.exe and kvldr first on PATH; none installed without a script.
class FakeEmulator {
public:
    explicit FakeEmulator(const char* script = nullptr) {
        std::filesystem::create_directories(folder());
        std::filesystem::create_directories(record());
        if (!script) return;
        testsupport::writeFile(folder() / "kavrun.exe", script);
        std::filesystem::permissions(folder() / "kavrun.exe", std::filesystem::perms::owner_all);
    }
    std::filesystem::path folder() const { return root_ / "kav run"; }
    std::filesystem::path record() const { return root_ / "record"; }
    std::filesystem::path temp() const { return root_.path(); }

private:
    testsupport::TempDir root_;
    testsupport::ScopedEnv path_{"PATH", std::string(KV_BIN_DIR) + ":" + std::getenv("PATH")};
    testsupport::ScopedEnv record_{"KV_FAKE_RECORD", record().string()};
    testsupport::ScopedEnv noDirectory_{"KAVRUNDIR", std::nullopt};
};
