#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Tovrik developers
# SPDX-License-Identifier: GPL-3.0-or-later

# caption_whole.sh PROGRAM WIDTHxHEIGHT PERCENT
# At a display scale the column is laid out for the screen's logical size and its
# fonts rounded to whole pixels; the caption of "Neues Spiel" is still drawn whole,
# clear of the button's edges, in the platform's own font.
program=$1
SCREEN_WIDTH=${2%x*} SCREEN_HEIGHT=${2#*x}
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

start_game_at_scale "$program" "$3"

# Where the button stands on the screen: its design rectangle (1136, 232, 80 x 22)
# laid out as the window lays it out for the screen's logical size.
read -r left top width height < <(awk -v s="$(layout_scale "$3")" -v p="$3" '
    function round(x) { return int(x + 0.5) }
    BEGIN {
        f = p / 100
        x = round(1136 * s); y = round(232 * s); bw = round(80 * s); bh = round(22 * s)
        print int(x * f), int(y * f), int(bw * f), int(bh * f)
    }')
wait_for_colour $((left - 2)) $((top + height / 2)) "$DEEP_SKY_BLUE" "the background beside the button"
# The caption's ink: dark and without colour, unlike the button's face, frame and focus.
read -r first last < <(import -window root -crop "${width}x$height+$left+$top" -depth 8 rgb:- |
    od -An -v -tu1 -w3 |
    awk -v width="$width" '
        { r = $1; g = $2; b = $3; x = (NR - 1) % width
          hi = r; if (g > hi) hi = g; if (b > hi) hi = b
          lo = r; if (g < lo) lo = g; if (b < lo) lo = b
          if (hi < 110 && hi - lo < 32) { if (first == "" || x < first) first = x; if (x > last) last = x } }
        END { print (first == "" ? -1 : first), (last == "" ? -1 : last) }')
((first >= 0)) || fail "no caption is drawn on \"Neues Spiel\" at $3 %"
# Two logical pixels clear at each end: a caption cut at the edge is inked up to the frame.
clear=$(($3 * 2 / 100))
((first >= clear && last <= width - 1 - clear)) \
    || fail "at $3 % the caption of \"Neues Spiel\" is inked from column $first to $last of a button $width pixels wide"
