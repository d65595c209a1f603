#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Tovrik developers
# SPDX-License-Identifier: GPL-3.0-or-later

# keyboard_box.sh PROGRAM [PATH]
# With the pointer resting on a cover, "Info" opened from the keyboard (Tab to it,
# Enter) leaves that cover orange while the box is open and after it is closed;
# only a movement of the pointer turns it light grey. PATH "board" moves it within
# the board after the box closed; "Beenden" moves it onto that button while the box
# is open, and a little further on it after the box closed.
program=$1 path=${2:-board}
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

start_ready_game "$program"
main_window=$window
wait_for_first_frame

x=$((SLOT_XS[2] + CARD / 2)) y=$((SLOT_YS[1] + CARD / 2))
xdotool mousemove "$x" "$y"
wait_for_colour "$x" "$y" "$HOVER_ORANGE" "the cover under the pointer"

expect_keyboard_at "$main_window" "the window"
# The focus starts on "Neues Spiel"; the slider and "Beenden" come before "Info".
xdotool key Tab Tab Tab Return
wait_for_window Tovrik
box=$window

# expect_orange_for SECONDS WHAT: the cover stays orange at every look meanwhile.
expect_orange_for() {
    local deadline=$(($(now_us) + $1 * 1000000))
    while (($(now_us) < deadline)); do
        screen_shows "$x" "$y" "$HOVER_ORANGE" || fail "$2: the cover at ($x,$y) is $seen, expected $HOVER_ORANGE"
        sleep 0.1
    done
}
expect_orange_for 2 "while the box is open"

if [[ $path == Beenden ]]; then
    # The box keeps the keyboard wherever the pointer is.
    expect_keyboard_at "$box" "the box"
    xdotool mousemove "${BEENDEN_AT[@]}"
    expect_orange_for 1 "while the box is open and the pointer on Beenden"
    xdotool key Return
    box_is_closed() { [[ -z "$(window_titled Tovrik)" ]]; }
    wait_until 10 box_is_closed || fail "the box is still open after Return"
    xdotool mousemove $((BEENDEN_AT[0] + 1)) "${BEENDEN_AT[1]}"
    xdotool mousemove $((BEENDEN_AT[0] + 12)) "${BEENDEN_AT[1]}"
    wait_for_colour "$x" "$y" "$RESTING_GREY" "the cover the pointer left for Beenden"
    exit 0
fi

expect_keyboard_at "$box" "the box"
xdotool key Return
box_is_closed() { [[ -z "$(window_titled Tovrik)" ]]; }
wait_until 10 box_is_closed || fail "the box is still open after Return"
expect_orange_for 1 "after the box closed"

# A real mouse reports a stream of movements; the first after a box has closed may
# only tell Qt on Windows that the pointer is back over the window.
xdotool mousemove $((x + 1)) "$y"
xdotool mousemove $((SLOT_XS[2] - 12)) "$y"
wait_for_colour "$x" "$y" "$RESTING_GREY" "the cover the pointer left"
