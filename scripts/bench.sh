#!/usr/bin/env bash
# The game's speed figures, each next to a lean limit measured in the same run on
# the same machine: rounds alternate the game and the lean program (the order
# flips every round), and each figure's ratio is the median of the per-round
# ratios, so a loaded, shared machine moves both sides alike.
# usage: scripts/bench.sh [--rounds N] [--frames N]
#   --rounds N   alternating rounds (default 5)
#   --frames N   counted window frames a view (default 1200)
# Not part of scripts/test.sh: CI does not run it.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
rounds=5
frames=1200
args=("$@")
while (($#)); do
    case "$1" in
        --rounds) rounds="$2"; shift 2 ;;
        --frames) frames="$2"; shift 2 ;;
        *) echo "usage: scripts/bench.sh [--rounds N] [--frames N]" >&2; exit 2 ;;
    esac
done
build="$root/build/release"
perf="$root/tests/front/perf"

if [ -z "${WS_BENCH_INNER:-}" ]; then
    scripts/deps.sh
    cmake --preset release >/dev/null
    cmake --build --preset release -j 3
    # One X server for every window run, so no run pays for starting one.
    WS_BENCH_INNER=1 WS_BENCH_LOAD_BEFORE="$(cat /proc/loadavg)" WS_BENCH_COMMAND="scripts/bench.sh ${args[*]}" \
        exec xvfb-run -a -s "-screen 0 1280x720x24" "$0" "${args[@]}"
fi

export LP_NUM_THREADS=2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# --- helpers -------------------------------------------------------------------

# A counter of one benchmark from Google Benchmark's CSV output: csv FILE NAME-PATTERN COLUMN
# (its CSV carries the counters of the first family only: one family a file)
csv() {
    awk -F, -v pattern="$2" -v column="$3" '
        /^name,/ { for (i = 1; i <= NF; ++i) { h = $i; gsub(/"/, "", h); index_[h] = i }; next }
        index_[column] && $1 ~ pattern { v = $(index_[column]); gsub(/"/, "", v); print v; exit }' "$1"
}
gbench() {  # gbench PROGRAM FILTER OUT
    "$build/bench/$1" --benchmark_filter="$2" --benchmark_format=csv >"$3" 2>/dev/null
}
# The single-threaded frames run on one core, the same for the game and its lean
# limit: a frame moved between cores mid-run pays for caches the other one kept.
core=$(taskset -pc $$ | sed 's/.*: //' | tr ',' '\n' | tail -1 | sed 's/.*-//')  # the last one allowed
gbench_on_core() {  # gbench_on_core PROGRAM FILTER OUT
    taskset -c "$core" "$build/bench/$1" --benchmark_filter="$2" --benchmark_format=csv >"$3" 2>/dev/null
}
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "nan"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
now_ms() { echo $(($(date +%s%N) / 1000000)); }
# Records one round's pair: record FIGURE GAME LEAN
record() {
    echo "$2" >>"$work/$1.game"
    echo "$3" >>"$work/$1.lean"
    awk -v g="$2" -v l="$3" 'BEGIN { if (l > 0) print g / l }' >>"$work/$1.ratio"
}
game_view_on() {  # game_view_on CPUS VIEW LEVEL FRAMES: the same, held to those processors
    taskset -c "$1" "$build/wildscope" --memory-store --scene 3 --seed 1 --script "$perf/$2$3.ws" --bench-frames "$4" 2>/dev/null |
        grep '^bench' || true
}
game_view() {  # game_view VIEW LEVEL FRAMES [INTERFACE-FILE] -> the game's "bench ..." line
    WS_BENCH_UI_RECORD="${4:-}" "$build/wildscope" --memory-store --scene 3 --seed 1 --script "$perf/$1$2.ws" --bench-frames "$3" 2>/dev/null |
        grep '^bench' || true
}
line_ms() { sed -n 's/.*median \([0-9.]*\) ms.*/\1/p' <<<"$1"; }
# The window on a 2-core machine: the game (or its bare limit) and its two raster
# threads held to the first two cores.
two_cores=0,1

# --- what the window draws: counts of each view, taken once over as many frames --
# Mesa's own counter of primitives gives the game's triangles a frame. The game
# also writes the interface of its last measured frame, which the bare program
# draws again as it is; its triangles (a fifth field of the file: the index count)
# are taken off the count the bare program spends on the world.
declare -A tris draws insts uitris
for view in open scoped; do
    for level in 60 55 59; do
        hud="$work/hud-$view$level"
        mkdir -p "$hud"
        out=$(GALLIUM_HUD_DUMP_DIR="$hud" GALLIUM_HUD="primitives-generated" GALLIUM_HUD_PERIOD=0.25 \
            game_view "$view" "$level" "$frames" "$work/ui-$view$level")
        primitives=$(tail -1 "$hud/primitives_generated" 2>/dev/null | awk '{ printf "%d", $1 }')
        ui=$(sed -n 's/.* \([0-9]*\) interface vertices.*/\1/p' <<<"$out")
        draws[$view$level]=$(sed -n 's/.* \([0-9]*\) draw calls.*/\1/p' <<<"$out")
        insts[$view$level]=$(sed -n 's/.* \([0-9]*\) instances.*/\1/p' <<<"$out")
        uitris[$view$level]=0
        if [ -s "$work/ui-$view$level" ]; then
            uitris[$view$level]=$(($(od -An -t u4 -j 20 -N 4 "$work/ui-$view$level") / 3))
        else
            echo "view $view$level: the game wrote no interface frame; the bare program draws none" >&2
        fi
        tris[$view$level]=$((${primitives:-0} - ${uitris[$view$level]}))
        echo "view $view$level: ${primitives:-?} primitives a frame, ${ui:-?} interface vertices" \
            "(${uitris[$view$level]} triangles), ${tris[$view$level]} world triangles," \
            "${draws[$view$level]:-?} draw calls, ${insts[$view$level]:-?} instances" >&2
    done
done

pin=()  # a command to run the bare program under (taskset for the 2-core views)
bare_view() {  # bare_view VIEW LEVEL FRAMES
    local fog=60 scoped="" land=()
    # A wave level stands in a landscape (59 on the savanna, whose haze stretches the
    # level's 150 m fog to 210 m); a herd level (55, 60) runs on flat ground.
    [ "$2" = 59 ] && fog=210 land=(--landscape)
    [ "$1" = scoped ] && scoped="--scoped"
    local ui=()
    [ -s "$work/ui-$1$2" ] && ui=(--ui "$work/ui-$1$2")
    "${pin[@]}" "$build/bench/bench_bare_gl" --frames "$3" --triangles "${tris[$1$2]}" --draws "${draws[$1$2]:-7}" \
        --instances "${insts[$1$2]:-170}" --fog-end "$fog" $scoped "${land[@]}" "${ui[@]}" 2>/dev/null | grep '^bench' || true
}

# --- rounds --------------------------------------------------------------------
for round in $(seq "$rounds"); do
    echo "round $round of $rounds" >&2
    game_first=$((round % 2))
    for side in 1 2; do
        if { [ $side = 1 ] && [ $game_first = 1 ]; } || { [ $side = 2 ] && [ $game_first = 0 ]; }; then
            gbench_on_core bench_hunting 'BM_BusiestHuntingLevelFrame' "$work/hunting.csv"
            gbench_on_core bench_engine 'BM_FrameOf10000Updates' "$work/engine.csv"
            gbench bench_store 'BM_FrameCommitSqlite/idle_us:1000/full_sync:1/writer:1/' "$work/store.csv"
            for view in open scoped; do
                for level in 60 55 59; do line_ms "$(game_view $view $level "$frames")" >"$work/g-$view$level"; done
            done
            for view in open scoped; do
                for level in 60 55 59; do
                    line_ms "$(game_view_on "$two_cores" $view $level "$frames")" >"$work/g-2c-$view$level"
                done
            done
            start=$(now_ms)
            "$build/wildscope" --memory-store --screenshot-at 0 "$work/game.png" >/dev/null 2>&1 || true
            echo $(($(now_ms) - start)) >"$work/g-start"
        else
            gbench_on_core bench_lean 'BM_LeanHuntingFrame' "$work/lean.csv"
            gbench_on_core bench_lean 'BM_LeanFrameOf10000Updates' "$work/leanupdate.csv"
            for view in open scoped; do
                for level in 60 55 59; do line_ms "$(bare_view $view $level "$frames")" >"$work/l-$view$level"; done
            done
            for view in open scoped; do
                for level in 60 55 59; do
                    line_ms "$(pin=(taskset -c "$two_cores"); bare_view $view $level "$frames")" >"$work/l-2c-$view$level"
                done
            done
            start=$(now_ms)
            "$build/bench/bench_bare_gl" --first-frame --screenshot "$work/bare.png" >/dev/null 2>&1 || true
            echo $(($(now_ms) - start)) >"$work/l-start"
        fi
    done
    for bot in 1 0; do
        record "headless$bot" "$(csv "$work/hunting.csv" "BusiestHuntingLevelFrame/bot:$bot/" median_us)" \
            "$(csv "$work/lean.csv" "LeanHuntingFrame/level:60/bot:$bot/" median_us)"
    done
    record update "$(csv "$work/engine.csv" FrameOf10000Updates ns_per_update | awk '{ print $1 * 1e9 }')" \
        "$(csv "$work/leanupdate.csv" LeanFrameOf10000Updates ns_per_update | awk '{ print $1 * 1e9 }')"
    csv "$work/store.csv" FrameCommitSqlite 'p99.9_us' >>"$work/store.game"
    for view in open scoped; do
        for level in 60 55 59; do record "$view$level" "$(cat "$work/g-$view$level")" "$(cat "$work/l-$view$level")"; done
    done
    for view in open scoped; do
        for level in 60 55 59; do record "2c-$view$level" "$(cat "$work/g-2c-$view$level")" "$(cat "$work/l-2c-$view$level")"; done
    done
    for level in 60 55 59; do
        awk -v s="$(cat "$work/g-scoped$level")" -v o="$(cat "$work/g-open$level")" \
            'BEGIN { if (o > 0) print s / o }' >>"$work/cheaper$level.ratio"
    done
    record start "$(cat "$work/g-start")" "$(cat "$work/l-start")"
done

# --- the table -----------------------------------------------------------------
med() { [ -s "$work/$1" ] && median <"$work/$1" || echo nan; }
# met VALUE OP LIMIT: "met" or "NOT met"
met() { awk -v v="$1" -v limit="$3" -v op="$2" 'BEGIN {
    ok = (op == "<=") ? (v + 0 <= limit + 0) : (v + 0 >= limit + 0)
    print (v == "nan" || !ok) ? "NOT met" : "met" }'; }
row() {  # row FIGURE UNIT KEY TARGET-RATIO [LIMIT-NAME]
    local ratio
    ratio=$(printf '%.2f' "$(med "$3.ratio")")
    printf '| %s | %s %s | %s %s | %sx | <= %sx %s | %s |\n' "$1" "$(med "$3.game")" "$2" "$(med "$3.lean")" "$2" \
        "$ratio" "$4" "${5:-lean}" "$(met "$ratio" "<=" "$4")"
}
fps() { awk -v ms="$1" 'BEGIN { if (ms > 0) printf "%.0f", 1000 / ms; else print "nan" }'; }
view_row() {  # view_row KEY-PREFIX LABEL VIEW LEVEL FPS-TARGET
    local g l ratio
    g=$(med "$1$3$4.game")
    l=$(med "$1$3$4.lean")
    ratio=$(printf '%.2f' "$(med "$1$3$4.ratio")")
    printf '| window %s%s, level %s (%s tris + %s interface, %s draws) | %s ms (%s fps) | %s ms (%s fps) | %sx | >= %s fps, <= 1.3x bare GL | %s |\n' \
        "$3" "$2" "$4" "${tris[$3$4]}" "${uitris[$3$4]}" "${draws[$3$4]}" "$g" "$(fps "$g")" "$l" "$(fps "$l")" "$ratio" "$5" \
        "$( [ "$(met "$(fps "$g")" ">=" "$5")" = met ] && [ "$(met "$ratio" "<=" 1.3)" = met ] && echo met || echo "NOT met")"
}
echo
echo "| figure | game | lean limit | ratio (median of pairs) | target | |"
echo "|---|---|---|---|---|---|"
row "headless level 60 frame, with the bot (median)" us headless1 2
row "headless level 60 frame, without the bot (median)" us headless0 2
printf '| Update call, 10,000 components | %s ns | %s ns | %.2fx | <= 5 ns a call | %s |\n' "$(med update.game)" \
    "$(med update.lean)" "$(med update.ratio)" "$(met "$(med update.game)" "<=" 5)"
printf '| store frame commit, 20 keys, writer thread, p99.9 | %s us | - | - | <= 200 us | %s |\n' "$(med store.game)" \
    "$(met "$(med store.game)" "<=" 200)"
for view in open scoped; do
    for level in 60 55 59; do view_row "" "" "$view" "$level" "$([ $view = open ] && echo 120 || echo 60)"; done
done
for view in open scoped; do
    for level in 60 55 59; do view_row "2c-" " on 2 cores" "$view" "$level" "$([ $view = open ] && echo 120 || echo 60)"; done
done
for level in 60 55 59; do
    ratio=$(printf '%.2f' "$(med "cheaper$level.ratio")")
    printf '| scoped / open frame time, level %s | %sx | - | - | <= 0.8 | %s |\n' "$level" "$ratio" "$(met "$ratio" "<=" 0.8)"
done
row "start-up to the first window frame" ms start 1.3 "bare program"
echo
echo "rounds: $rounds, window frames a view: $frames, LP_NUM_THREADS=$LP_NUM_THREADS, $(nproc) cores (headless frames on core $core)"
echo "load before: ${WS_BENCH_LOAD_BEFORE:-?}"
echo "load after:  $(cat /proc/loadavg)"
echo "command: ${WS_BENCH_COMMAND:-scripts/bench.sh} (commit $(git rev-parse --short HEAD))"
