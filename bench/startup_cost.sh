#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Tovrik developers
# SPDX-License-Identifier: GPL-3.0-or-later

# startup_cost.sh BUILD_DIR
# A guard on the cost of a start, run with the tests. On a private display of each
# screen size in bench/startup-ratio.txt (one smaller than the layout, which is then
# scaled down, one larger, and a dense one at a display scale of 2) it counts under
# callgrind the instructions from exec to the first frame of the game and of the
# floor with the column's controls (bench/floor.cpp), at the same scale, and fails
# when the game's count rises more than 3 % above the ratio recorded for that
# setting. Counts do not depend on how busy the machine is, as
# times do. A change that makes the start dearer says so there, with its reason.
set -euo pipefail
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

build=$(realpath "$1")
# The last line of each setting counts: "WIDTHxHEIGHT RATIO", or "WIDTHxHEIGHT@SCALE RATIO".
recorded=$(awk '!/^#/ && NF { ratio[$1] = $2 } END { for (size in ratio) print size, ratio[size] }' \
    "$(dirname "$0")/startup-ratio.txt" | sort)
readonly tolerance=1.03
bench_begin startup_cost.sh
cp "$build/Tovrik" "$build/bench/tovrik_floor" "$scratch/"
printf 5000 >"$scratch/difficulty.txt"

failed=0
while read -r setting ratio_recorded; do
    if [[ "$setting" == *@* ]]; then
        export QT_SCALE_FACTOR=${setting#*@}
    else
        unset QT_SCALE_FACTOR
    fi
    bench_display "${setting%@*}"
    game=$(first_frame_instructions "$scratch/callgrind.game" "$scratch/Tovrik")
    floor=$(first_frame_instructions "$scratch/callgrind.floor" "$scratch/tovrik_floor" --controls)
    ratio=$(awk -v g="$game" -v f="$floor" 'BEGIN { printf "%.3f", g / f }')
    echo "$setting: instructions to the first frame: game $game, floor with the column $floor," \
        "ratio $ratio (recorded $ratio_recorded)"
    if awk -v r="$ratio" -v rec="$ratio_recorded" -v t="$tolerance" 'BEGIN { exit !(r > rec * t) }'; then
        echo "FAIL: at $setting the game's start costs $ratio times the floor's, more than 3 % above the" \
            "recorded $ratio_recorded; if that is the price of a change, record the new ratio in" \
            "bench/startup-ratio.txt with its reason" >&2
        failed=1
    fi
done <<<"$recorded"
exit "$failed"
