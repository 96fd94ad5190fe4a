#!/usr/bin/env bash
# Builds and runs every test: the suite under AddressSanitizer and
# UndefinedBehaviorSanitizer, the threaded tests under ThreadSanitizer, and the
# window tests under Xvfb, and short runs of the scenario script fuzzer and the
# weapon file fuzzer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
jobs=$(nproc)
status=0
# Every source in the house's format (scripts/format.sh formats them).
scripts/format.sh --check || status=1

cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
# A selection that finds no tests is a failure: a test program that went missing
# must not pass as an empty run.
ctest --preset asan -LE front --no-tests=error || status=1
# Mesa's GL driver keeps allocations until exit; leaks are checked everywhere else.
# The window tests are built whenever the front-end is.
if grep -q "^WS_FRONT:BOOL=ON" build/asan/CMakeCache.txt; then
  ASAN_OPTIONS=detect_leaks=0 LP_NUM_THREADS=2 xvfb-run -a -s "-screen 0 1280x720x24" \
    ctest --preset asan -L front --no-tests=error || status=1
fi

cmake --preset tsan >/dev/null
cmake --build --preset tsan -j "$jobs" --target ws_tests_threads
ctest --preset tsan --no-tests=error || status=1

# The scenario script fuzzer, for a short while, from the seed corpus. Every
# failed script says why on stderr, so the output goes to build/fuzz/fuzz.log; a
# crash is kept there as crash-<hash>.
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs" --target ws_fuzz_script
corpus=$(mktemp -d)
if ! build/fuzz/tests/fuzz/ws_fuzz_script -max_total_time=45 -timeout=30 -close_fd_mask=1 \
  -artifact_prefix=build/fuzz/ "$corpus" tests/fuzz/corpus >build/fuzz/fuzz.log 2>&1; then
  tail -n 60 build/fuzz/fuzz.log
  status=1
fi
rm -rf "$corpus"

# The weapon file's loader, likewise; it starts from its own seed corpus.
cmake --build --preset fuzz -j "$jobs" --target ws_fuzz_inventory
corpus=$(mktemp -d)
if ! build/fuzz/tests/fuzz/ws_fuzz_inventory -max_total_time=30 -timeout=10 \
  -artifact_prefix=build/fuzz/ "$corpus" tests/fuzz/corpus-inventory >build/fuzz/fuzz-inventory.log 2>&1; then
  tail -n 60 build/fuzz/fuzz-inventory.log
  status=1
fi
rm -rf "$corpus"
exit $status
