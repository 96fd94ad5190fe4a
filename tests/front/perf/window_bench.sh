#!/bin/bash
# Frame times of the window on dense hunting views (release build, software GL).
# usage: tests/front/perf/window_bench.sh [BUILD_DIR] [ROUNDS]
# Each case runs 1200 counted frames at 1280x720 with two rasteriser threads and a
# fixed seed, so the herd stands in the same place every run.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-$here/../../../build/perf}"
rounds="${2:-1}"
for round in $(seq "$rounds"); do
    for view in open scoped; do
        for level in 60 55 59; do
            result=$(LP_NUM_THREADS=2 xvfb-run -a -s "-screen 0 1280x720x24" "$build/wildscope" \
                --memory-store --scene 3 --seed 1 --script "$here/$view$level.ws" --bench-frames 1200 \
                2>/dev/null | grep '^bench' || true)
            echo "round $round level $level $view: $result"
        done
    done
done
