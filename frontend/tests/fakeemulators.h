// Fake emulators that tests install as kavrun.exe. Each records into the folder named by
// KV_FAKE_RECORD.
#pragma once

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
