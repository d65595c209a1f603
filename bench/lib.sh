# SPDX-FileCopyrightText: The Tovrik developers
# SPDX-License-Identifier: GPL-3.0-or-later

# shellcheck shell=bash
# What the benchmark scripts share; sourced, not run.
# shellcheck source=../tools/display.sh
source "$(dirname "${BASH_SOURCE[0]}")/../tools/display.sh"

# bench_begin SCRIPT: a scratch folder (scratch) and, once started by bench_display,
# a display, both gone when the script exits however it exits.
bench_begin() {
    command -v Xvfb >/dev/null || { echo "$1: Xvfb is missing (tools/install-deps.sh --test)" >&2; exit 2; }
    scratch=$(mktemp -d "${TMPDIR:-/tmp}/tovrik-bench.XXXXXX")
    display_pid=""
    trap bench_end EXIT
    trap 'exit 130' INT TERM
}

bench_end() {
    if [[ -n "$display_pid" ]]; then
        kill "$display_pid" 2>/dev/null || true
        wait "$display_pid" 2>/dev/null || true
    fi
    rm -rf "$scratch"
}

# bench_display [SIZE]: a private display (1920x1200 unless SIZE says otherwise) for
# the programs measured, in place of the one started before, with a black root, so
# no point shows a program's colours before its window does.
bench_display() {
    if [[ -n "$display_pid" ]]; then
        kill "$display_pid"
        wait "$display_pid" 2>/dev/null || true
    fi
    display_size=${1:-1920x1200}
    start_virtual_display "$display_size" -br || exit 2
    display_pid=$virtual_display_pid
    export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$scratch/runtime"
    mkdir -p -m 700 "$XDG_RUNTIME_DIR"
}

# start_under_callgrind OUT PROGRAM [ARGUMENT...]: PROGRAM under callgrind, which dumps
# its count to OUT.1 at the first flush of the window's backing store (the first
# frame); returns once that dump is complete, with callgrind_pid set. Exits 2 if no
# frame comes within two minutes.
start_under_callgrind() {
    local out=$1 tries
    shift
    valgrind --tool=callgrind --callgrind-out-file="$out" --dump-before='QBackingStore::flush*' \
        "$@" 2>"$out.log" &
    callgrind_pid=$!
    for ((tries = 0; tries < 1200; tries++)); do
        # The dump ends with its totals.
        [[ -s "$out.1" ]] && grep -q '^totals:' "$out.1" && return 0
        sleep 0.1
    done
    kill "$callgrind_pid" 2>/dev/null || true
    echo "${0##*/}: $* showed no frame under callgrind" >&2
    cat "$out.log" >&2
    exit 2
}

# callgrind_summary FILE: the instructions a callgrind dump counted.
callgrind_summary() {
    awk '/^summary:/ { print $2 }' "$1"
}

# first_frame_instructions OUT PROGRAM [ARGUMENT...]: the instructions PROGRAM runs up
# to its first frame, as start_under_callgrind counts them; the program is ended then.
first_frame_instructions() {
    local out=$1
    rm -f "$out".*
    start_under_callgrind "$@"
    kill "$callgrind_pid" 2>/dev/null || true
    wait "$callgrind_pid" 2>/dev/null || true
    callgrind_summary "$out.1"
}

# probe_run PROBE SETTLE_MS IDLE_MS SLOT_COLOUR PROGRAM [ARGUMENT...]: one start of
# PROGRAM measured by the launch probe up to its first frame (the background at
# (10,10) and SLOT_COLOUR at the first slot's centre, in logical pixels: the probe
# runs at the program's display scale), with its resident set SETTLE_MS after the
# start and its CPU time over the IDLE_MS after that; one line of key=value figures.
probe_run() {
    local probe=$1 settle=$2 idle=$3 slot_colour=$4
    shift 4
    "$probe" --settle "$settle" --idle "$idle" --expect "10,10=00BFFF" --expect "252,212=$slot_colour" -- "$@"
}

# probe_start PROBE PROGRAM [ARGUMENT...]: one start of the game, up to its first
# frame with the first slot's grey cover, its resident set 3 s after the start.
probe_start() {
    local probe=$1
    shift
    probe_run "$probe" 3000 0 D8D8D8 "$@"
}

# key_values FILE NAME KEY [DIVISOR]: over the lines "NAME key=value..." of FILE, the
# values of KEY (each divided by DIVISOR), one a line.
key_values() {
    awk -v name="$2" -v key="$3" -v divisor="${4:-1}" \
        '$1 == name { for (i = 2; i <= NF; i++) { split($i, kv, "="); if (kv[1] == key) print kv[2] / divisor } }' "$1"
}

# median_of: the median of the numbers on standard input, one a line.
median_of() {
    sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# median_and_range FILE NAME KEY [DIVISOR]: the median of key_values and, in
# brackets, their range.
median_and_range() {
    key_values "$@" | sort -g |
        awk '{ v[NR] = $1 } END { m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
                                  printf "%.1f (%.1f to %.1f)", m, v[1], v[NR] }'
}

# bench_machine: the processor, its cores and the kernel, for a report's heading.
bench_machine() {
    echo "$(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo), $(nproc) cores, Linux $(uname -r)"
}
