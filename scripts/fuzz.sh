#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (in build-fuzz/) and runs each over its seed corpus
# for the given time, one after the other. New inputs the fuzzer finds go to
# build-fuzz/corpus/<target>/, never into the seeds in fuzz/corpus/; a crash leaves its
# reproducer in build-fuzz/crashes/ (replay it with the target of a plain build:
# build/fuzz/<target> <file>).
# Usage: scripts/fuzz.sh [seconds-per-target] [target...]   (default: 60 seconds, every target)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
# Absolute: a target may change its working directory while it runs.
dir="$PWD/build-fuzz"
seeds="$PWD/fuzz/corpus"
cmake -S . -B "$dir" -DKV_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$dir" -j 4 >/dev/null

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for program in "$dir"/fuzz/*; do [ -x "$program" ] && targets+=("$(basename "$program")"); done
fi
# Targets that work on files write them into the temporary directory: memory is far faster.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
mkdir -p "$dir/crashes"
status=0
for target in "${targets[@]}"; do
  mkdir -p "$dir/corpus/$target"
  log="$dir/crashes/$target.log"
  start=$SECONDS
  if "$dir/fuzz/$target" -max_total_time="$seconds" -print_final_stats=1 \
       -artifact_prefix="$dir/crashes/$target-" "$dir/corpus/$target" "$seeds/$target" >"$log" 2>&1; then
    result=ok
  else
    result="FAILED, see $log"
    status=1
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  printf '%-20s %12s executions in %4d s  %s\n' "$target" "${runs:-?}" $((SECONDS - start)) "$result"
  if [ "$result" != ok ]; then grep -E 'ERROR|SUMMARY|Test unit written' "$log" | head -5 || true; fi
done
exit $status
