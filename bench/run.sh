#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Tovrik developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Measures the game against the toolkit's floor side by side in one run and prints
# medians, ratios and the goals. Run by hand (about 17 minutes with 7 rounds):
#
#   bench/run.sh [BUILD_DIR [ROUNDS]]        defaults: build-test 7
#
# Every round starts, one after the other, the floor (bench/floor.cpp: an empty
# full-screen Qt window), two references built from it (waking once a second:
# what a bare tick costs on this machine; showing the game's right-hand column as
# plain Qt widgets: what fonts and styled widgets cost) and the game, all on one
# private Xvfb display at 1920x1200; then the floor with the column and the game
# again on a laptop's 1366x768, smaller than the layout, which the game then scales
# down, and on a 3840x2160 screen at a display scale of 2 (QT_SCALE_FACTOR), where
# the game draws its pictures for dense screens (start-up, resident set and
# instructions to the first frame only). bench/launch_probe.cpp measures each from
# outside: exec to the first painted frame (wall and CPU time), resident set 3 s
# after the start, CPU time over the next 30 s without input. Then bench/paint_bench.cpp renders
# the window offscreen. Where valgrind is installed, callgrind also counts the
# instructions of each program up to its first frame and over 20 s idle: counts that
# come out the same in every run, however busy the machine.
set -euo pipefail
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

build=$(realpath "${1:-build-test}")
rounds=${2:-7}
readonly settle_ms=3000 idle_ms=30000
readonly blue=00BFFF cover_grey=D8D8D8

for binary in Tovrik bench/tovrik_floor bench/tovrik_launch_probe bench/tovrik_paint_bench; do
    if [[ ! -x "$build/$binary" ]]; then
        echo "run.sh: $build/$binary is missing; build the benchmarks first:" \
            "cmake --preset test && cmake --build --preset test" >&2
        exit 2
    fi
done
bench_begin run.sh

# The game reads its file beside itself; copies keep the build's own file untouched
# and put both programs on the same disk.
cp "$build/Tovrik" "$build/bench/tovrik_floor" "$scratch/"
printf 5000 >"$scratch/difficulty.txt"

readonly small_screen=1366x768 dense_screen=3840x2160 dense_scale=2

# measure NAME SETTLE_MS IDLE_MS: one start of one program, one line of figures. At
# the first slot's centre the first frame shows the game's cover or the floor's
# background.
measure() {
    local probe=$build/bench/tovrik_launch_probe
    case "$1" in
        floor) probe_run "$probe" "$2" "$3" "$blue" "$scratch/tovrik_floor" ;;
        ticking) probe_run "$probe" "$2" "$3" "$blue" "$scratch/tovrik_floor" --tick ;;
        controls) probe_run "$probe" "$2" "$3" "$blue" "$scratch/tovrik_floor" --controls ;;
        game) probe_run "$probe" "$2" "$3" "$cover_grey" "$scratch/Tovrik" ;;
    esac
}

# starts SIZE PROGRAM...: the rounds of starts on a display of that size, a line of
# figures each in starts.SIZE. Idle time is measured on the large screen only.
starts() {
    local size=$1 name idle line round
    shift
    bench_display "$size"
    echo "Warming the caches at $size: one start of each program, not counted."
    for name in "$@"; do measure "$name" 0 0 >/dev/null; done
    for ((round = 1; round <= rounds; round++)); do
        for name in "$@"; do
            # The column's idle cost is the floor's; only its start and memory are needed.
            idle=$idle_ms
            [[ "$name" == controls || "$size" != 1920x1200 ]] && idle=0
            line=$(measure "$name" "$settle_ms" "$idle")
            echo "round $round  $size $(printf '%-8s' "$name") $line"
            echo "$name $line" >>"$scratch/starts.$size"
        done
    done
}
starts "$small_screen" controls game
QT_SCALE_FACTOR=$dense_scale starts "$dense_screen" controls game
starts 1920x1200 floor ticking controls game
"$build/bench/tovrik_paint_bench" >"$scratch/paint"

# instructions NAME PROGRAM [ARGUMENT...]: "NAME first_frame=N idle=N" under callgrind,
# the first frame being the first flush of the window's backing store; on the small
# screen the first frame only.
instructions() {
    local name=$1 out="$scratch/callgrind.$1"
    shift
    if [[ "$display_size" != 1920x1200 ]]; then
        echo "$name first_frame=$(first_frame_instructions "$out" "$@")"
        return
    fi
    rm -f "$out".*
    start_under_callgrind "$out" "$@"
    local pid=$callgrind_pid
    sleep 5
    callgrind_control --zero "$pid" >/dev/null 2>&1
    sleep 20
    callgrind_control --dump "$pid" >/dev/null 2>&1
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    echo "$name first_frame=$(callgrind_summary "$out.1") idle=$(callgrind_summary "$(ls -t "$out".[0-9]* | head -1)")"
}
if command -v valgrind >/dev/null; then
    {
        instructions floor "$scratch/tovrik_floor"
        instructions ticking "$scratch/tovrik_floor" --tick
        instructions controls "$scratch/tovrik_floor" --controls
        instructions game "$scratch/Tovrik"
    } >"$scratch/instructions"
    bench_display "$small_screen"
    {
        instructions controls "$scratch/tovrik_floor" --controls
        instructions game "$scratch/Tovrik"
    } >"$scratch/instructions.$small_screen"
    bench_display "$dense_screen"
    {
        QT_SCALE_FACTOR=$dense_scale instructions controls "$scratch/tovrik_floor" --controls
        QT_SCALE_FACTOR=$dense_scale instructions game "$scratch/Tovrik"
    } >"$scratch/instructions.$dense_screen"
fi

# median NAME KEY [SIZE]: over the rounds of one program on the screen of that size.
median() { key_values "$scratch/starts.${3:-1920x1200}" "$1" "$2" | median_of; }
paint() { awk -F= -v key="$1" '$1 == key { print $2 }' "$scratch/paint"; }
# verdict CONDITION: "met" or "MISSED" for an awk condition.
verdict() { awk "BEGIN { print ($1) ? \"met\" : \"MISSED\" }"; }

start_game=$(median game startup_ms) start_floor=$(median floor startup_ms)
start_controls=$(median controls startup_ms)
cpu_start_game=$(median game startup_cpu_ms) cpu_start_floor=$(median floor startup_cpu_ms)
cpu_start_controls=$(median controls startup_cpu_ms)
rss_game=$(median game rss_kib) rss_floor=$(median floor rss_kib) rss_controls=$(median controls rss_kib)
cpu_game=$(median game idle_cpu_ms) cpu_floor=$(median floor idle_cpu_ms) cpu_ticking=$(median ticking idle_cpu_ms)
# ratio VALUE FLOOR
ratio() { awk "BEGIN { printf \"%.2f\", $1 / $2 }"; }
extra() { awk "BEGIN { printf \"%.1f\", ($1 - $rss_floor) / 1024 }"; }
mib() { awk "BEGIN { print $1 / 1024 }"; }
start_ratio=$(ratio "$start_game" "$start_floor") rss_extra=$(extra "$rss_game")
cpu_share() { awk "BEGIN { printf \"%.3f\", $1 / $idle_ms * 100 }"; }

# counted NAME KEY [FILE]
counted() { key_values "${3:-$scratch/instructions}" "$1" "$2"; }

echo
echo "Tovrik against the toolkit's floor: medians of $rounds rounds, $(date -u +%Y-%m-%d)"
echo "Machine: $(bench_machine), Qt $(paint qt_version)," \
    "$(awk -F= '/^CMAKE_BUILD_TYPE:/ { print $2 }' "$build/CMakeCache.txt") build," \
    "Xvfb 1920x1200x24, $small_screen and $dense_screen at scale $dense_scale"
echo
printf '%-36s %12s %12s %20s %14s  %s\n' "" game floor result goal ""
printf '%-36s %9.1f ms %9.1f ms %18s x %14s  %s\n' "start-up, exec to first frame" \
    "$start_game" "$start_floor" "$start_ratio" "<= 1.10 x" "$(verdict "$start_ratio <= 1.10")"
printf '%-36s %12s %9.1f ms %18s x\n' "  the floor with the column's controls" "" \
    "$start_controls" "$(ratio "$start_controls" "$start_floor")"
small_game=$(median game startup_ms "$small_screen") small_controls=$(median controls startup_ms "$small_screen")
small_cpu_game=$(median game startup_cpu_ms "$small_screen")
small_cpu_controls=$(median controls startup_cpu_ms "$small_screen")
printf '%-36s %9.1f ms %9.1f ms %18s x\n' "  at $small_screen, against the column" \
    "$small_game" "$small_controls" "$(ratio "$small_game" "$small_controls")"
dense_game=$(median game startup_ms "$dense_screen") dense_controls=$(median controls startup_ms "$dense_screen")
printf '%-36s %9.1f ms %9.1f ms %18s x %14s  %s\n' "  at $dense_screen x$dense_scale, against the column" \
    "$dense_game" "$dense_controls" "$(ratio "$dense_game" "$dense_controls")" "<= 1.10 x" \
    "$(verdict "$dense_game <= 1.10 * $dense_controls")"
cpu_start_ratio=$(ratio "$cpu_start_game" "$cpu_start_floor")
printf '%-36s %9.1f ms %9.1f ms %18s x %14s  %s\n' "CPU time from exec to first frame" \
    "$cpu_start_game" "$cpu_start_floor" "$cpu_start_ratio" "<= 1.10 x" "$(verdict "$cpu_start_ratio <= 1.10")"
printf '%-36s %12s %9.1f ms %18s x\n' "  the floor with the column's controls" "" \
    "$cpu_start_controls" "$(ratio "$cpu_start_controls" "$cpu_start_floor")"
printf '%-36s %9.1f ms %9.1f ms %18s x\n' "  at $small_screen, against the column" \
    "$small_cpu_game" "$small_cpu_controls" "$(ratio "$small_cpu_game" "$small_cpu_controls")"
printf '%-36s %8.1f MiB %8.1f MiB %16s MiB %14s  %s\n' "resident set 3 s after start" \
    "$(mib "$rss_game")" "$(mib "$rss_floor")" "+$rss_extra" "<= +10 MiB" "$(verdict "$rss_extra <= 10")"
printf '%-36s %12s %8.1f MiB %16s MiB\n' "  the floor with the column's controls" "" \
    "$(mib "$rss_controls")" "+$(extra "$rss_controls")"
dense_rss_game=$(median game rss_kib "$dense_screen") dense_rss_controls=$(median controls rss_kib "$dense_screen")
printf '%-36s %8.1f MiB %8.1f MiB %16s MiB\n' "  at $dense_screen x$dense_scale, against the column" \
    "$(mib "$dense_rss_game")" "$(mib "$dense_rss_controls")" \
    "+$(awk "BEGIN { printf \"%.1f\", ($dense_rss_game - $dense_rss_controls) / 1024 }")"
printf '%-36s %9.2f ms %9.2f ms %13s %% core\n' "CPU over 30 s idle" \
    "$cpu_game" "$cpu_floor" "$(cpu_share "$cpu_game")"
idle_ratio=$(ratio "$cpu_game" "$cpu_ticking")
printf '%-36s %12s %9.2f ms %18s x %14s  %s\n' "  the floor waking once a second" \
    "" "$cpu_ticking" "$idle_ratio" "<= 1.00 x" "$(verdict "$idle_ratio <= 1.00")"
printf '%-36s %9.3f ms %9.3f ms %20s %14s  %s\n' "full paint 1920x1200, offscreen" \
    "$(paint full_median_ms)" "$(paint floor_full_median_ms)" "p95 $(paint full_p95_ms) ms" "< 2 ms" \
    "$(verdict "$(paint full_median_ms) < 2")"
printf '%-36s %9.3f ms\n' "  first paint: glyphs, scaled pictures" "$(paint full_cold_ms)"
printf '%-36s %9.3f ms %12s %20s\n' "hover onto a card, event + repaint" "$(paint hover_enter_median_ms)" "" \
    "p95 $(paint hover_enter_p95_ms) ms"
printf '%-36s %9.3f ms %12s %20s\n' "hover off the card, event + repaint" "$(paint hover_leave_median_ms)" "" \
    "p95 $(paint hover_leave_p95_ms) ms"
echo "  a hover repainted $(paint hover_repainted)"
if [[ -s "$scratch/instructions" ]]; then
    mega() { awk "BEGIN { printf \"%.1f M\", $1 / 1e6 }"; }
    kilo() { awk "BEGIN { printf \"%.1f k\", $1 / 1e3 }"; }
    printf '%-36s %12s %12s %18s x\n' "instructions, exec to first frame" \
        "$(mega "$(counted game first_frame)")" "$(mega "$(counted floor first_frame)")" \
        "$(ratio "$(counted game first_frame)" "$(counted floor first_frame)")"
    printf '%-36s %12s %12s %18s x\n' "  the floor with the column's controls" "" \
        "$(mega "$(counted controls first_frame)")" \
        "$(ratio "$(counted controls first_frame)" "$(counted floor first_frame)")"
    instruction_idle_ratio=$(ratio "$(counted game idle)" "$(counted ticking idle)")
    printf '%-36s %12s %12s %18s x %14s  %s\n' "instructions over 20 s idle" \
        "$(kilo "$(counted game idle)")" "$(kilo "$(counted ticking idle)")" "$instruction_idle_ratio" \
        "<= 1.00 x" "$(verdict "$instruction_idle_ratio <= 1.00")"
    echo "  (the floor here is the one waking once a second)"
    # against_column LABEL FILE GOAL: the game's first frame against the column's.
    against_column() {
        local game controls
        game=$(counted game first_frame "$2") controls=$(counted controls first_frame "$2")
        printf '%-36s %12s %12s %18s x %14s  %s\n' "$1" "$(mega "$game")" "$(mega "$controls")" \
            "$(ratio "$game" "$controls")" "<= $3 x" "$(verdict "$game <= $3 * $controls")"
    }
    against_column "  at $small_screen, against the column" "$scratch/instructions.$small_screen" 1.15
    against_column "  at $dense_screen x$dense_scale, against the column" "$scratch/instructions.$dense_screen" 1.10
else
    echo "valgrind is missing: no instruction counts."
fi
