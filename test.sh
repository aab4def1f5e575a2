#!/usr/bin/env bash
# Sets everything up and runs every test: ./test.sh
# Runs the suite twice: a normal build, then one with AddressSanitizer and UBSan.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/scripts/setup.sh" "$here/build"
(cd "$here/build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)")
"$here/scripts/setup.sh" "$here/build-asan" -DLEITOR_SANITIZE=ON -DLEITOR_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
(cd "$here/build-asan" && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure -j "$(nproc)")
