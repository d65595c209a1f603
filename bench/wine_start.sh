#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Tovrik developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Measures the start of two builds of Tovrik.exe under Wine side by side in one run,
# for instance against two Windows Qts, and prints medians with their ranges. Run by
# hand on a quiet machine (about 3 minutes with 7 rounds):
#
#   bench/wine_start.sh A.exe B.exe [BUILD_DIR [ROUNDS]]      defaults: build-test 7
#
# Each round starts A, then B, on one private Xvfb display at 1920x1200, in one Wine
# prefix whose server stays up between the starts, so that each start pays for the
# program alone and not for Wine's own services. bench/launch_probe.cpp (from the
# Linux build BUILD_DIR) measures each from outside: exec of wine to the first
# painted frame (wall and CPU time of the program's process) and its resident set
# 3 s after the start; the CPU time Wine's server spent meanwhile is read beside it.
# Wine runs no valgrind, so there are no instruction counts here.
set -euo pipefail
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

if [[ $# -lt 2 ]]; then
    echo "usage: bench/wine_start.sh A.exe B.exe [BUILD_DIR [ROUNDS]]" >&2
    exit 2
fi
programs=("$(realpath "$1")" "$(realpath "$2")") names=(A B)
build=$(realpath "${3:-build-test}")
rounds=${4:-7}
probe=$build/bench/tovrik_launch_probe
for file in "${programs[@]}"; do
    [[ -f "$file" ]] || { echo "wine_start.sh: $file is missing" >&2; exit 2; }
done
if [[ ! -x "$probe" ]]; then
    echo "wine_start.sh: $probe is missing; build the benchmarks first:" \
        "cmake --preset test && cmake --build --preset test" >&2
    exit 2
fi
wine=$(command -v wine) || { echo "wine_start.sh: Wine is missing (tools/install-deps.sh --windows)" >&2; exit 2; }
bench_begin wine_start.sh

# Each program in a folder of its own with its file beside it, all on one disk.
for index in 0 1; do
    mkdir -p "$scratch/$index"
    cp "${programs[$index]}" "$scratch/$index/Tovrik.exe"
    printf 5000 >"$scratch/$index/difficulty.txt"
done

bench_display 1920x1200
export WINEPREFIX="$scratch/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# The prefix's server is started to stay up, and the prefix made, before the first start.
mkdir -p "$WINEPREFIX"
wineserver -p
trap 'wineserver -k 2>/dev/null || true; bench_end' EXIT
wineboot -i >/dev/null 2>&1
# The server of this prefix, not of any other the user runs; it stays up to the end.
server=""
for pid in $(pgrep -u "$(id -u)" '^wineserver'); do
    tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" && server=$pid
done
[[ -n "$server" ]] || { echo "wine_start.sh: no Wine server runs for $WINEPREFIX" >&2; exit 2; }
# The server's run time in nanoseconds (schedstat's first field).
server_ns() { awk '{ print $1 }' "/proc/$server/schedstat"; }

# measure INDEX: one start of one program, one line of figures.
measure() {
    local before line
    before=$(server_ns)
    line=$(probe_start "$probe" "$wine" "$scratch/$1/Tovrik.exe")
    echo "$line server_cpu_ms=$(awk -v a="$before" -v b="$(server_ns)" 'BEGIN { printf "%.1f", (b - a) / 1e6 }')"
}

echo "Warming the caches: one start of each program, not counted."
measure 0 >/dev/null
measure 1 >/dev/null
for ((round = 1; round <= rounds; round++)); do
    for index in 0 1; do
        line=$(measure "$index")
        echo "round $round  ${names[$index]} $line"
        echo "$index $line" >>"$scratch/starts"
    done
done

# spread INDEX KEY [DIVISOR]: the median and, in brackets, the range over the rounds.
spread() { median_and_range "$scratch/starts" "$@"; }

echo
echo "Tovrik.exe under Wine: medians (and ranges) of $rounds rounds, $(date -u +%Y-%m-%d)"
echo "Machine: $(bench_machine), $(wine --version), Xvfb 1920x1200x24"
echo "A: ${programs[0]}, $(stat -c %s "${programs[0]}") bytes"
echo "B: ${programs[1]}, $(stat -c %s "${programs[1]}") bytes"
echo
printf '%-34s %26s %26s\n' "" A B
for key in startup_ms:"exec to first frame, ms" startup_cpu_ms:"  CPU time of the program, ms" \
    server_cpu_ms:"  CPU time of Wine's server, ms"; do
    printf '%-34s %26s %26s\n' "${key#*:}" "$(spread 0 "${key%%:*}")" "$(spread 1 "${key%%:*}")"
done
printf '%-34s %26s %26s\n' "resident set 3 s after, MiB" "$(spread 0 rss_kib 1024)" "$(spread 1 rss_kib 1024)"
