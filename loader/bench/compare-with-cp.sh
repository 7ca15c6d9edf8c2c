#!/usr/bin/env bash
# Times kvldr on a 20 MB command file against cp of the same file and prints the ratio.
# Usage: loader/bench/compare-with-cp.sh [build dir]   (default: build)
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/emu" "$work/tmp"
ln -s /bin/true "$work/emu/kavrun.exe"

awk 'BEGIN { printf "/* Bench */\r\nKAVRUN_CONF\r\n"
             for (i = 0; i < 340000; i++) printf "key%d=value of a setting, long enough to matter %d\r\n", i, i
             printf "#end */\r\n" }' > "$work/big.cmd"

best() {  # fastest of five runs, in seconds
  local fastest=""
  for _ in 1 2 3 4 5; do
    local start end
    start=$(date +%s.%N); "$@" >/dev/null; end=$(date +%s.%N)
    fastest=$(awk -v s="$start" -v e="$end" -v f="$fastest" 'BEGIN { t = e - s; print (f == "" || t < f) ? t : f }')
  done
  echo "$fastest"
}

loader=$(TEMP="$work/tmp" KAVRUNDIR="$work/emu" best "$build/bin/kvldr" "$work/big.cmd")
copy=$(best cp "$work/big.cmd" "$work/tmp/copy.cmd")
printf 'file: %s bytes\nkvldr: %.3f s\ncp:    %.3f s\nratio: %.2f\n' \
  "$(stat -c %s "$work/big.cmd")" "$loader" "$copy" "$(awk -v l="$loader" -v c="$copy" 'BEGIN { print l / c }')"
