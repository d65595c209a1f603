#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Tovrik developers
# SPDX-License-Identifier: GPL-3.0-or-later

# quit.sh PROGRAM beenden|alt-f4
# Quitting by the "Beenden" button or by Alt+F4 closes the window and ends the
# program with exit code 0.
program=$1 way=$2
test_name="quit-$way"
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

start_ready_game "$program"
wait_for_first_frame

case "$way" in
    beenden) xdotool mousemove "${BEENDEN_AT[@]}" click 1 ;;
    alt-f4)
        expect_keyboard_at "$window" "the window"
        xdotool key alt+F4
        ;;
    *) fail "unknown way to quit: $way" ;;
esac
expect_exit "$game_pid" 0
