#!/usr/bin/env bash
# Builds the libFuzzer harnesses (clang, ASan, UBSan) into build-fuzz/ and runs each over the
# kept corpus for a while; any crash, leak, timeout or sanitizer report makes it fail.
#   scripts/fuzz.sh [SECONDS_PER_HARNESS] [HARNESS...]      (default: 60 s, every harness)
# FUZZ_SEED=N repeats a run's mutations (the test command uses a fixed one, so a finding there
# can be reproduced); unset, each run explores afresh. FUZZ_LEAKS=0 turns leak checks off where
# LeakSanitizer cannot run (no ptrace). FUZZ_BUILD=DIR uses a build folder already configured
# with LEITOR_FUZZ=ON (the test command's) instead of build-fuzz/.
# The inputs it finds go to a scratch folder, never into fuzz/corpus; a finding is saved under
# build-fuzz/findings/. See fuzz/README.md for campaigns and for adding findings to the tests.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
shift || true
harnesses=("$@")
[ ${#harnesses[@]} -gt 0 ] || harnesses=(fuzz_carga fuzz_danfe fuzz_lote)
build="${FUZZ_BUILD:-$here/build-fuzz}"
if [ -z "${FUZZ_BUILD:-}" ]; then
  clangxx=$(command -v clang++-14 || command -v clang++-15 || command -v clang++)
  launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake -S "$here" -B "$build" -G Ninja "${launcher[@]}" -DCMAKE_CXX_COMPILER="$clangxx" \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLEITOR_FUZZ=ON -DLEITOR_TESTS=OFF -DLEITOR_BENCH=OFF >/dev/null
fi
cmake --build "$build" --parallel "$(nproc)" --target "${harnesses[@]}"

samples="$here/../shared/samples"
mkdir -p "$build/findings"
status=0
passed=0
failed=0
for h in "${harnesses[@]}"; do
    scratch=$(mktemp -d)
    mkdir -p "$here/fuzz/corpus/$h"
    seeds=("$here/fuzz/corpus/$h" "$here/tests/fixtures")
    [ -d "$samples" ] && seeds+=("$samples")
    echo "== $h: ${seconds} s"
    # One process, 16 kB inputs at most, an input slower than 10 s (sanitized, on a shared
    # machine) counts as a hang.
    if ! QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks="${FUZZ_LEAKS:-1}" UBSAN_OPTIONS=print_stacktrace=1 \
        LSAN_OPTIONS="suppressions=$here/tests/lsan.supp:print_suppressions=0" \
        "$build/bin/$h" -max_total_time="$seconds" -max_len=16384 -timeout=10 -rss_limit_mb=2048 \
        -dict="$here/fuzz/nfe.dict" -seed="${FUZZ_SEED:-0}" -detect_leaks="${FUZZ_LEAKS:-1}" -artifact_prefix="$build/findings/$h-" -print_final_stats=1 \
        "$scratch" "${seeds[@]}" 2>"$build/$h.log"; then
        echo "$h: finding (see $build/$h.log and $build/findings/)" >&2
        tail -40 "$build/$h.log" >&2
        status=1
        failed=$((failed + 1))
    else
        passed=$((passed + 1))
    fi
    grep -E '^stat::number_of_executed_units|^#[0-9]+.*DONE' "$build/$h.log" || true
    rm -rf "$scratch"
done
echo "fuzz: $passed passed, $failed failed"
exit $status
