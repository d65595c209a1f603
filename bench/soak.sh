#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Tovrik developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Soak: the real program idles full screen on a virtual X display with its clock
# ticking, and its resident memory must stay flat. After a warm-up the resident set
# is sampled from /proc; the run fails when it spreads by more than the limit.
#
#   bench/soak.sh [build directory]          (default: build-test)
#
#   SOAK_SECONDS         length of the measured span            (600)
#   SOAK_WARMUP_SECONDS  time before the first sample            (30)
#   SOAK_SAMPLE_SECONDS  time between samples                    (5)
#   SOAK_LIMIT_KIB       largest allowed spread of the samples   (1024)
#   SOAK_CSV             where the samples go                    (<build>/soak-rss.csv)
set -euo pipefail
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
cd "$(dirname "$0")/.."

build=${1:-build-test}
measured=${SOAK_SECONDS:-600}
warmup=${SOAK_WARMUP_SECONDS:-30}
interval=${SOAK_SAMPLE_SECONDS:-5}
limit=${SOAK_LIMIT_KIB:-1024}
csv=${SOAK_CSV:-$build/soak-rss.csv}

command -v xdotool >/dev/null || { echo "soak: xdotool is missing; tools/install-deps.sh --test installs it" >&2; exit 2; }
if [[ ! -x "$build/Tovrik" ]]; then
    echo "soak: $build/Tovrik is missing; build it first: cmake --preset test && cmake --build --preset test" >&2
    exit 2
fi
bench_begin soak.sh
game_pid=
trap '[[ -n "$game_pid" ]] && kill "$game_pid" 2>/dev/null; bench_end' EXIT

# The program runs from a copy beside its own difficulty file, so the build's file
# stays untouched; the copy's own name keeps it apart from other running games.
cp "$build/Tovrik" "$scratch/tovrik-soak"
printf '2500' >"$scratch/difficulty.txt"

bench_display 1920x1200
"$scratch/tovrik-soak" >"$scratch/game.log" 2>&1 &
game_pid=$!
if ! timeout 30 xdotool search --sync --onlyvisible --name '^Form1$' >/dev/null; then
    echo "soak: the game window did not appear" >&2
    cat "$scratch/game.log" >&2
    exit 1
fi

rss_kib() { awk '/^VmRSS:/ { print $2 }' "/proc/$game_pid/status"; }
# User plus system time in clock ticks, to show what idling costs.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$game_pid/stat"; }

echo "soak: the game (pid $game_pid) on display $DISPLAY, warm-up ${warmup} s, then ${measured} s sampled every ${interval} s"
sleep "$warmup"
echo "seconds,rss_kib" >"$csv"
cpu_start=$(cpu_ticks)
start=$SECONDS
while true; do
    elapsed=$((SECONDS - start))
    if ! kill -0 "$game_pid" 2>/dev/null; then
        wait "$game_pid" && status=0 || status=$?
        echo "soak: the game ended after ${elapsed} s with status $status" >&2
        kill -0 "$display_pid" 2>/dev/null || echo "soak: the X server had ended before it" >&2
        cat "$scratch/game.log" >&2
        exit 1
    fi
    echo "$elapsed,$(rss_kib)" >>"$csv"
    ((elapsed >= measured)) && break
    sleep "$interval"
done
cpu_used=$(( $(cpu_ticks) - cpu_start ))

read -r samples first last low high < <(awk -F, 'NR > 1 {
        if (n == 0) { first = $2; low = $2; high = $2 }
        n++; last = $2
        if ($2 < low) low = $2
        if ($2 > high) high = $2
    } END { print n, first, last, low, high }' "$csv")
spread=$((high - low))
hz=$(getconf CLK_TCK)
echo "soak: $samples samples over $((SECONDS - start)) s: first ${first} KiB, last ${last} KiB," \
     "lowest ${low} KiB, highest ${high} KiB, spread ${spread} KiB (limit ${limit} KiB)"
echo "soak: CPU time while idling: $(awk -v t="$cpu_used" -v hz="$hz" 'BEGIN { printf "%.2f", t / hz }') s; samples in $csv"
if ((spread > limit)); then
    echo "soak: FAILED: resident memory spread ${spread} KiB > ${limit} KiB" >&2
    exit 1
fi
echo "soak: passed"
