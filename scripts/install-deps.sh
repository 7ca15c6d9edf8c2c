#!/usr/bin/env bash
# Installs the Debian packages that are missing: `run` those that building and starting the
# programs needs, `test` (the default) those and what the tests, window tests and fuzzers need.
set -euo pipefail
run_packages=(cmake g++ make libfltk1.3-dev libpng-dev regina-rexx libregina3-dev)
test_packages=(libgtest-dev libgmock-dev xvfb xauth xdotool x11-apps openbox desktop-file-utils
               libglib2.0-bin clang libclang-rt-14-dev xclip xsel)
case "${1:-test}" in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: $0 [run|test]" >&2; exit 2 ;;
esac
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
