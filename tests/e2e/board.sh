#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Tovrik developers
# SPDX-License-Identifier: GPL-3.0-or-later

# board.sh PROGRAM
# A normal start fills the screen with the window: the deep-sky-blue background
# and sixteen grey covers exactly on their slots.
program=$1
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

start_ready_game "$program"
eval "$(xdotool getwindowgeometry --shell "$window")"
[[ "$X,$Y,$WIDTH,$HEIGHT" == "0,0,$SCREEN_WIDTH,$SCREEN_HEIGHT" ]] \
    || fail "the window covers ${WIDTH}x$HEIGHT at ($X,$Y), not the whole screen"
wait_for_first_frame

screenshot
last=$((CARD - 1)) half=$((CARD / 2))
covers=() around=("10,10" "1300,600" "1100,1100" "$((SCREEN_WIDTH - 1)),$((SCREEN_HEIGHT - 1))")
for y in "${SLOT_YS[@]}"; do
    for x in "${SLOT_XS[@]}"; do
        covers+=("$x,$y" "$((x + last)),$y" "$x,$((y + last))" "$((x + last)),$((y + last))" "$((x + half)),$((y + half))")
        # One pixel beyond each edge: the card is neither larger than its slot nor moved.
        around+=("$((x - 1)),$((y + half))" "$((x + CARD)),$((y + half))" "$((x + half)),$((y - 1))" "$((x + half)),$((y + CARD))")
    done
done
expect_colours "$COVER_GREY" "a cover" "${covers[@]}"
expect_colours "$DEEP_SKY_BLUE" "the background" "${around[@]}"
