// The largest command file cmd.exe runs and the front end saves: the interpreter needs many
// times a source's size in memory, so a bound keeps a stray huge file from exhausting it.
#pragma once
#include <cstddef>

inline constexpr std::size_t kMaxCommandFileBytes = 1024 * 1024;  // bytes
