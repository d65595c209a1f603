#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Tovrik developers
# SPDX-License-Identifier: GPL-3.0-or-later

# startup_failure.sh PROGRAM missing|empty|unparsable
# A difficulty file the program cannot use stops the start: the main window never
# appears, a box captioned "Anwendungsfehler" does, and Return closes it and ends
# the program with exit code 1.
program=$1 broken=$2
test_name="startup-failure-$broken"
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

start_display
case "$broken" in
    missing) game_folder "$program" "$scratch/game" ;;
    empty) game_folder "$program" "$scratch/game" "" ;;
    unparsable) game_folder "$program" "$scratch/game" "Schwer" ;;
    *) fail "unknown kind of broken file: $broken" ;;
esac
start_game "$scratch/game/$EXECUTABLE"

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
