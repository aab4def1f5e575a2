#!/usr/bin/env bash
# Sets everything up and runs every test: ./test.sh
# Runs the suite twice: a normal build, then one with AddressSanitizer (leaks included, with the
# few deliberate ones listed in tests/lsan.supp) and UBSan; then a minute of fuzzing per harness
# (clang's libFuzzer, fixed seed) over the kept corpus.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/scripts/setup.sh" "$here/build"
(cd "$here/build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)")
"$here/scripts/setup.sh" "$here/build-asan" -DLEITOR_SANITIZE=ON -DLEITOR_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
# Leak checking needs ptrace; where a container forbids it, the pass runs without it and says so.
leaks=1
probe=$(ASAN_OPTIONS=detect_leaks=1 "$here/build-asan/bin/test_util" --gtest_list_tests 2>&1 || true)
if [[ $probe == *"LeakSanitizer has encountered a fatal error"* ]]; then
  echo "test.sh: LeakSanitizer cannot run here (ptrace refused); sanitizer pass without leak checking" >&2
  leaks=0
fi
(cd "$here/build-asan" && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=$leaks LSAN_OPTIONS="suppressions=$here/tests/lsan.supp:print_suppressions=0" ctest --output-on-failure -j "$(nproc)")
FUZZ_SEED=1 FUZZ_LEAKS=$leaks "$here/scripts/fuzz.sh" 60
