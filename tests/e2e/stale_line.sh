#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Tovrik developers
# SPDX-License-Identifier: GPL-3.0-or-later

# stale_line.sh PROGRAM WIDTHxHEIGHT PERCENT
# At a fractional display scale a card's square starts between two device pixels.
# Hovered, every pixel of the square turns orange; lifted, none of the cover's
# colours is left in it: no line of the state before stays along an edge.
program=$1 percent=$3
SCREEN_WIDTH=${2%x*} SCREEN_HEIGHT=${2#*x}
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

start_game_at_scale "$program" "$percent"

# square ROW: "left top size" of the first column's card in that row on the screen,
# as the window lays the board out for the screen's logical size.
square() {
    awk -v s="$(layout_scale "$percent")" -v p="$percent" -v y="${SLOT_YS[$1]}" -v x="${SLOT_XS[0]}" '
        function round(v) { return int(v + 0.5) }
        BEGIN {
            f = p / 100
            printf "%d %d %d\n", int(x * s * f), int(y * s * f), round(200 * s * f)
        }'
}

# The colours along a square's four edges, one "R G B" a line.
edge_colours() {
    local left=$1 top=$2 size=$3 last=$(($3 - 1))
    {
        import -window root -crop "${size}x1+$left+$top" -depth 8 rgb:-
        import -window root -crop "${size}x1+$left+$((top + last))" -depth 8 rgb:-
        import -window root -crop "1x$size+$left+$top" -depth 8 rgb:-
        import -window root -crop "1x$size+$((left + last))+$top" -depth 8 rgb:-
    } | od -An -v -tu1 -w3 | xargs -L1
}

# The first frame: the background and the first cover.
read -r left top size < <(square 0)
wait_for_colour 10 10 "$DEEP_SKY_BLUE" "the background"
wait_for_colour $((left + size / 2)) $((top + size / 2)) "$COVER_GREY" "the first cover"

for row in 0 1 2 3; do
    read -r left top size < <(square "$row")
    ((top + size <= SCREEN_HEIGHT)) || continue
    centre_x=$((left + size / 2)) centre_y=$((top + size / 2))
    xdotool mousemove "$centre_x" "$centre_y"
    wait_for_colour "$centre_x" "$centre_y" "$HOVER_ORANGE" "the hovered cover in row $((row + 1))"
    stale=$(edge_colours "$left" "$top" "$size" | grep -cvx "$HOVER_ORANGE" || true)
    ((stale == 0)) || fail "at $percent % the hovered cover in row $((row + 1)) keeps $stale pixels of another colour on its edges"
done

# The second row at 125 %, the third at 150 %: where the box starts between pixels.
for row in 1 2; do
    read -r left top size < <(square "$row")
    centre_x=$((left + size / 2)) centre_y=$((top + size / 2))
    xdotool mousemove "$centre_x" "$centre_y" click 1
    face_shows() { (($(colours_in "$left" "$top" "$size" "$size") > 100)); }
    wait_until 10 face_shows || fail "the clicked cover in row $((row + 1)) still hides its face"
    stale=$(edge_colours "$left" "$top" "$size" | grep -cxE "$HOVER_ORANGE|$RESTING_GREY|$COVER_GREY" || true)
    ((stale == 0)) || fail "at $percent % the lifted card in row $((row + 1)) keeps $stale pixels of its cover on its edges"
done
