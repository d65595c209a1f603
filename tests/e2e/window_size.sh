#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Tovrik developers
# SPDX-License-Identifier: GPL-3.0-or-later

# window_size.sh PROGRAM WIDTHxHEIGHT PERCENT
# At a display scale the screen's size is not a whole number of logical pixels; the
# full-screen window still covers exactly the screen's pixels, none beyond them.
program=$1
SCREEN_WIDTH=${2%x*} SCREEN_HEIGHT=${2#*x}
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

start_game_at_scale "$program" "$3"
covers_the_screen() {
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$1")"
    covered="${WIDTH}x$HEIGHT at ($X,$Y)"
    [[ "$X,$Y,$WIDTH,$HEIGHT" == "0,0,$SCREEN_WIDTH,$SCREEN_HEIGHT" ]]
}
# The system may size the window more than once as it first shows it.
wait_until 5 covers_the_screen "$window" \
    || fail "at $3 % the window covers $covered of a screen of ${SCREEN_WIDTH}x$SCREEN_HEIGHT"
# Its background reaches the screen's last pixel.
wait_for_colour $((SCREEN_WIDTH - 1)) $((SCREEN_HEIGHT - 1)) "$DEEP_SKY_BLUE" "the background"
