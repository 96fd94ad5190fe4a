#!/usr/bin/env bash
# Builds and runs every test: the suite under AddressSanitizer and
# UndefinedBehaviorSanitizer, the threaded tests under ThreadSanitizer, and the
# window tests under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
jobs=$(nproc)

cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
status=0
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
exit $status
