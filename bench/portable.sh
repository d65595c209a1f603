#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Tovrik developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Measures what carrying Qt in the portable folder costs at start: the same program
# started from the portable folder (its own Qt in lib/) and alone in a folder of its
# own (the system's Qt), side by side in one run, and prints medians with their
# ranges. Run by hand, after `cmake --build build-test --target portable`:
#
#   bench/portable.sh [BUILD_DIR [ROUNDS]]        defaults: build-test 11
#
# Each round starts the two one after the other, in turn first, on one private Xvfb
# display at 1920x1200; bench/launch_probe.cpp measures each from outside (exec to
# the first painted frame, wall and CPU time; resident set 3 s after the start).
# Where valgrind is installed, callgrind also counts the instructions of each up to
# its first frame: counts that do not depend on how busy the machine is.
set -euo pipefail
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

build=$(realpath "${1:-build-test}")
rounds=${2:-11}

folders=("$build"/portable/Tovrik-*-linux-*)
if [[ ! -x "$build/bench/tovrik_launch_probe" || ${#folders[@]} -ne 1 || ! -x "${folders[0]}/Tovrik" ]]; then
    echo "portable.sh: build the probe and the portable folder first:" \
        "cmake --preset test && cmake --build --preset test && cmake --build build-test --target portable" >&2
    exit 2
fi
bench_begin portable.sh

# One binary in both places, so that only where Qt comes from differs.
cp -r "${folders[0]}" "$scratch/portable"
mkdir "$scratch/system"
cp "$scratch/portable/Tovrik" "$scratch/portable/difficulty.txt" "$scratch/system/"

bench_display

measure() { probe_start "$build/bench/tovrik_launch_probe" "$scratch/$1/Tovrik"; }

echo "Warming the caches: one start of each, not counted."
measure system >/dev/null
measure portable >/dev/null
for ((round = 1; round <= rounds; round++)); do
    order=(system portable)
    ((round % 2)) || order=(portable system)
    for name in "${order[@]}"; do
        line=$(measure "$name")
        echo "round $round  $(printf '%-8s' "$name") $line"
        echo "$name $line" >>"$scratch/starts"
    done
done

# Where each finds its Qt, so that the comparison is known to be the right one.
qt_core_of() { ldd "$scratch/$1/Tovrik" | awk '$1 == "libQt6Core.so.6" { print $3 }'; }

# column NAME KEY [DIVISOR]: the median and the range over the rounds of one program.
column() { median_and_range "$scratch/starts" "$@"; }

echo
echo "The portable folder against the system's Qt: medians (ranges) of $rounds rounds, $(date -u +%Y-%m-%d)"
echo "Machine: $(bench_machine), Xvfb 1920x1200x24"
echo "Qt Core: $(qt_core_of system) against $(qt_core_of portable)"
printf '%-34s %28s %28s\n' "" "system's Qt" "portable folder"
printf '%-34s %28s %28s\n' "start-up, exec to first frame, ms" "$(column system startup_ms)" "$(column portable startup_ms)"
printf '%-34s %28s %28s\n' "CPU time to first frame, ms" "$(column system startup_cpu_ms)" "$(column portable startup_cpu_ms)"
printf '%-34s %28s %28s\n' "resident set 3 s after start, MiB" "$(column system rss_kib 1024)" "$(column portable rss_kib 1024)"

if command -v valgrind >/dev/null; then
    # count NAME: instructions from exec to the first flush of the window.
    count() {
        first_frame_instructions "$scratch/callgrind.$1" "$scratch/$1/Tovrik" | awk '{ printf "%.1f M", $1 / 1e6 }'
    }
    printf '%-34s %28s %28s\n' "instructions, exec to first frame" "$(count system)" "$(count portable)"
fi
