#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Tovrik developers
# SPDX-License-Identifier: GPL-3.0-or-later

# pointer.sh PROGRAM
# The real pointer drives the covers: the one under it turns orange, and only that
# one; leaving it turns it light grey; a click lifts it to show its face.
program=$1
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

start_ready_game "$program"
wait_for_first_frame

x=${SLOT_XS[1]} y=${SLOT_YS[1]} last=$((CARD - 1)) half=$((CARD / 2))
centre_x=$((x + half)) centre_y=$((y + half))
xdotool mousemove "$centre_x" "$centre_y"
wait_for_colour "$centre_x" "$centre_y" "$HOVER_ORANGE" "the hovered cover"
screenshot
expect_colours "$HOVER_ORANGE" "the hovered cover" "$x,$y" "$((x + last)),$((y + last))"
expect_colours "$DEEP_SKY_BLUE" "the background beside the hovered cover" "$((x - 1)),$centre_y" "$((x + CARD)),$centre_y"
expect_colours "$COVER_GREY" "a neighbouring cover" \
    "$((SLOT_XS[0] + half)),$centre_y" "$((SLOT_XS[2] + half)),$centre_y" \
    "$centre_x,$((SLOT_YS[0] + half))" "$centre_x,$((SLOT_YS[2] + half))"

# Into the gap between the first two columns, where no card lies.
xdotool mousemove $((x - 12)) "$centre_y"
wait_for_colour "$centre_x" "$centre_y" "$RESTING_GREY" "the cover the pointer left"

xdotool mousemove "$centre_x" "$centre_y" click 1
# A photograph shows many colours where a cover shows one.
face_shows() { (($(colours_in "$x" "$y" "$CARD" "$CARD") > 100)); }
wait_until 10 face_shows \
    || fail "the clicked cover still hides its face: its square holds $(colours_in "$x" "$y" "$CARD" "$CARD") colours"
