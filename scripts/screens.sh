#!/usr/bin/env bash
# Takes the README's pictures of the nine pages anew from the current build. The window test
# that turns every page takes them of a fresh start (a new work folder, the shipped templates,
# one emulator location set, so no start-up message); they are copied into docs/screens/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKV_TESTS=ON >/dev/null
cmake --build build -j "$(nproc)" --target kvfront_window_tests
rm -rf build/frontend/screens
xvfb-run -a -s "-screen 0 1280x1024x24" \
  build/bin/kvfront_window_tests --gtest_filter=KvfrontWindow.EveryPageShowsWhenTurnedTo
cp build/frontend/screens/*.png docs/screens/
echo "Pictures taken: docs/screens/"
