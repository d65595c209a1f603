#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Tovrik developers
# SPDX-License-Identifier: GPL-3.0-or-later

# startup_failure.sh PROGRAM missing|empty|unparsable|fifo|dev-zero|out-of-memory
# A difficulty file the program cannot use stops the start: the main window never
# appears, a box captioned "Anwendungsfehler" does, and Return closes it and ends
# the program with exit code 1. fifo: a pipe nobody writes, which opening waited on
# for good. dev-zero: a link to the endless /dev/zero. out-of-memory: a file larger
# than the memory the program may take. The last two under an address-space limit,
# as a machine's memory is; the start must end in the box, never in an abort.
program=$1 broken=$2
test_name="startup-failure-$broken"
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

start_display
case "$broken" in
    missing) game_folder "$program" "$scratch/game" ;;
    empty) game_folder "$program" "$scratch/game" "" ;;
    unparsable) game_folder "$program" "$scratch/game" "Schwer" ;;
    fifo)
        game_folder "$program" "$scratch/game"
        mkfifo "$scratch/game/difficulty.txt"
        ;;
    dev-zero)
        game_folder "$program" "$scratch/game"
        ln -s /dev/zero "$scratch/game/difficulty.txt"
        ;;
    out-of-memory)
        game_folder "$program" "$scratch/game"
        # Sparse: it takes no room on the disk.
        truncate -s 2G "$scratch/game/difficulty.txt"
        ;;
    *) fail "unknown kind of broken file: $broken" ;;
esac
limit=()
if [[ "$broken" == dev-zero || "$broken" == out-of-memory ]]; then
    limit=(prlimit --as=1000000000)
fi
start_game ${limit[@]+"${limit[@]}"} "$scratch/game/$EXECUTABLE"

# Checked at every look until the box is there, not only once.
box_without_main_window() {
    [[ -z "$(window_titled Form1)" ]] || fail "the main window appeared"
    window_is_shown Anwendungsfehler
}
wait_until 15 box_without_main_window || fail "no \"Anwendungsfehler\" box within 15s"
box=$window

expect_keyboard_at "$box" "the box"
process_has_ended "$game_pid" && fail "the program ended before the box was closed"

xdotool key Return
expect_exit "$game_pid" 1
[[ -z "$(window_titled Form1)" ]] || fail "the main window appeared"
