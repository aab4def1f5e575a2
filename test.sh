#!/usr/bin/env bash
# Sets everything up and runs every test: ./test.sh
# One build (build-ci/): clang 14 with AddressSanitizer and UBSan, the test programs, the
# benchmarks and the libFuzzer harnesses together. The whole suite runs under the sanitizers
# (leaks included, with the few deliberate ones listed in tests/lsan.supp); then each harness
# replays its kept corpus and explores for a short, fixed time with a fixed seed. The time of
# each step is printed at the end.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build="$here/build-ci"
fuzz_seconds=${FUZZ_SECONDS:-45}

declare -a etapas=()
inicio_etapa=$SECONDS
etapa() {   # etapa NAME: closes the step under way, timed
  etapas+=("$1: $((SECONDS - inicio_etapa)) s")
  inicio_etapa=$SECONDS
}
resumo_etapas() {
  echo
  echo "== tempo de cada etapa"
  printf '  %s\n' "${etapas[@]}"
  printf '  total: %d s\n' "$SECONDS"
}
trap resumo_etapas EXIT

"$here/scripts/setup.sh" --somente-pacotes
etapa "pacotes"

clangxx=$(command -v clang++-14 || command -v clang++)
# -O1 and line tables only: sanitized code fast enough to run, compiled and linked quickly, with
# stack traces that still name file and line.
"$here/scripts/setup.sh" "$build" -DCMAKE_CXX_COMPILER="$clangxx" -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -gline-tables-only" -DLEITOR_FUZZ=ON -DLEITOR_BENCH=ON
etapa "compilação (clang, ASan, UBSan)"

if [ ! -d "$here/../shared/samples" ]; then
  echo "test.sh: amostras reais ausentes ($here/../shared/samples): os testes que as usam são pulados" >&2
fi
# Leak checking needs ptrace; where a container forbids it, the pass runs without it and says so.
leaks=1
probe=$(ASAN_OPTIONS=detect_leaks=1 "$build/bin/test_util" --gtest_list_tests 2>&1 || true)
if [[ $probe == *"LeakSanitizer has encountered a fatal error"* ]]; then
  echo "test.sh: LeakSanitizer cannot run here (ptrace refused); sanitizer pass without leak checking" >&2
  leaks=0
fi
(cd "$build" && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=$leaks \
   LSAN_OPTIONS="suppressions=$here/tests/lsan.supp:print_suppressions=0" \
   ctest --output-on-failure -j "$(nproc)")
etapa "testes (sob os sanitizadores)"

FUZZ_BUILD="$build" FUZZ_SEED=1 FUZZ_LEAKS=$leaks "$here/scripts/fuzz.sh" "$fuzz_seconds"
etapa "fuzzing (corpus e ${fuzz_seconds} s por harness)"
