#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Tovrik developers
# SPDX-License-Identifier: GPL-3.0-or-later

# startup_cost.sh BUILD_DIR
# A guard on the cost of a start, run with the tests. On a private display of each
# screen size in bench/startup-ratio.txt (one smaller than the layout, which is then
# scaled down, and one larger) it counts under callgrind the instructions from exec
# to the first frame of the game and of the floor with the column's controls
# (bench/floor.cpp), and fails when the game's count rises more than 3 % above the
# ratio recorded for that size. Counts do not depend on how busy the machine is, as
# times do. A change that makes the start dearer says so there, with its reason.
set -euo pipefail
# shellcheck source=../tools/display.sh
source "$(dirname "$0")/../tools/display.sh"

build=$(realpath "$1")
# The last line of each size counts: "WIDTHxHEIGHT RATIO".
recorded=$(awk '!/^#/ && NF { ratio[$1] = $2 } END { for (size in ratio) print size, ratio[size] }' \
    "$(dirname "$0")/startup-ratio.txt" | sort)
readonly tolerance=1.03
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tovrik-cost.XXXXXX")
virtual_display_pid=""
trap '[[ -z "$virtual_display_pid" ]] || kill "$virtual_display_pid" 2>/dev/null; rm -rf "$scratch"' EXIT

cp "$build/Tovrik" "$build/bench/tovrik_floor" "$scratch/"
printf 5000 >"$scratch/difficulty.txt"
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$scratch/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# first_frame PROGRAM [ARGUMENT...]: the instructions up to the first flush of the
# window's backing store. The program is ended once that count is written.
first_frame() {
    local out="$scratch/callgrind.$(basename "$1")"
    rm -f "$out".*
    valgrind --tool=callgrind --callgrind-out-file="$out" --dump-before='QBackingStore::flush*' \
        "$@" 2>"$out.log" &
    local pid=$! tries
    for ((tries = 0; tries < 1200; tries++)); do
        [[ -s "$out.1" ]] && grep -q '^totals:' "$out.1" && break
        sleep 0.1
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    grep -q '^totals:' "$out.1" 2>/dev/null || { echo "FAIL: $1 showed no frame under callgrind" >&2; cat "$out.log" >&2; exit 1; }
    awk '/^summary:/ { print $2 }' "$out.1"
}

failed=0
while read -r size ratio_recorded; do
    start_virtual_display "$size"
    game=$(first_frame "$scratch/Tovrik")
    floor=$(first_frame "$scratch/tovrik_floor" --controls)
    kill "$virtual_display_pid"
    wait "$virtual_display_pid" 2>/dev/null || true
    virtual_display_pid=""
    ratio=$(awk -v g="$game" -v f="$floor" 'BEGIN { printf "%.3f", g / f }')
    echo "$size: instructions to the first frame: game $game, floor with the column $floor," \
        "ratio $ratio (recorded $ratio_recorded)"
    if awk -v r="$ratio" -v rec="$ratio_recorded" -v t="$tolerance" 'BEGIN { exit !(r > rec * t) }'; then
        echo "FAIL: at $size the game's start costs $ratio times the floor's, more than 3 % above the" \
            "recorded $ratio_recorded; if that is the price of a change, record the new ratio in" \
            "bench/startup-ratio.txt with its reason" >&2
        failed=1
    fi
done <<<"$recorded"
exit "$failed"
