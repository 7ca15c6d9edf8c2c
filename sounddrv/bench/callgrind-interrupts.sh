#!/usr/bin/env bash
# Counts the instructions the interrupt handler executes per ramp interrupt, under callgrind:
# 100,000 interrupts with one voice's ramp each (voices in turn), then 10,000 with all 32
# voices' ramps at once. The count is split into the driver's own code, the card model
# behind the ports, and the rest of the simulated machine (port bus and its log, linear
# memory, services).
# Usage: sounddrv/bench/callgrind-interrupts.sh [build dir]   (default: build)
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
bench="$build/bin/sounddrv_interrupt_bench"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Instructions of the bench run counted only inside the functions given, with the exclusive
# cost per function in "$work/profile".
profile() {  # interrupts, voices per interrupt, toggle-collect patterns...
  local interrupts=$1 voices=$2
  shift 2
  local toggles=()
  for f in "$@"; do toggles+=("--toggle-collect=$f"); done
  valgrind --tool=callgrind "${toggles[@]}" --callgrind-out-file="$work/out" \
    "$bench" "$interrupts" "$voices" >/dev/null 2>&1
  callgrind_annotate --auto=no --inclusive=no --threshold=100 "$work/out" > "$work/profile"
}

# Sums the exclusive cost of the functions whose name matches the pattern, or the total.
sum() {
  python3 - "$1" "$work/profile" <<'PY'
import re, sys
pattern, total, matched = sys.argv[1], 0, 0
for text in open(sys.argv[2]):
    m = re.match(r'^\s*([\d,]+)\s+\([^)]*\)\s+(.*)$', text)
    if not m:
        continue
    n, what = int(m.group(1).replace(',', '')), m.group(2)
    if what == 'PROGRAM TOTALS':
        total = n
    elif re.match(pattern, what.split(':', 1)[-1]):
        matched += n
print(total if pattern == 'TOTAL' else matched)
PY
}

run() {  # interrupts, voices per interrupt
  profile "$1" "$2" '*SNDVIRTD_Hw_Int*'
  local total own card
  total=$(sum TOTAL)
  own=$(sum 'sndvirtd::')
  profile "$1" "$2" 'wavecard::WaveCard::read8*' 'wavecard::WaveCard::write8*' \
    'wavecard::WaveCard::read16*' 'wavecard::WaveCard::write16*'
  card=$(sum TOTAL)
  awk -v n="$1" -v t="$total" -v o="$own" -v c="$card" 'BEGIN {
    printf "  in the handler, all told:   %8.0f instructions per interrupt\n", t / n
    printf "    driver'"'"'s own code:        %8.0f\n", o / n
    printf "    card model:               %8.0f\n", c / n
    printf "    rest of the simulation:   %8.0f\n", (t - o - c) / n }'
}

"$bench" 1 1 >/dev/null  # stops here when the bench does not run at all
echo "100,000 ramp interrupts, one voice each:"
run 100000 1
echo "10,000 ramp interrupts, all 32 voices each:"
run 10000 32
