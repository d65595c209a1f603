#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Tovrik developers
# SPDX-License-Identifier: GPL-3.0-or-later

# arguments.sh PROGRAM
# The program takes no command-line arguments, Qt's own options included: started
# with "-reverse -qwindowtitle Spiel" it is captioned "Form1" and shows exactly
# what a start without them shows, the slider unmirrored.
program=$1
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

start_display
game_folder "$program" "$scratch/game" 5000

# shows_what_a_plain_start_showed: the screen equals the first start's picture.
shows_what_a_plain_start_showed() {
    screenshot
    cmp -s "$scratch/screen.rgb" "$scratch/plain.rgb"
}

# screen_is_still: two screenshots in a row are equal (the focus frame is drawn).
screen_is_still() {
    screenshot
    mv "$scratch/screen.rgb" "$scratch/plain.rgb.new"
    if [[ -f "$scratch/plain.rgb" ]] && cmp -s "$scratch/plain.rgb.new" "$scratch/plain.rgb"; then
        return 0
    fi
    mv "$scratch/plain.rgb.new" "$scratch/plain.rgb"
    return 1
}

start_game "$scratch/game/$EXECUTABLE"
wait_for_window Form1
wait_for_first_frame
wait_until 10 screen_is_still || fail "the window never came to rest"
xdotool mousemove "${BEENDEN_AT[@]}" click 1
expect_exit "$game_pid" 0
xdotool mousemove $((SCREEN_WIDTH - 10)) $((SCREEN_HEIGHT - 10))

start_game "$scratch/game/$EXECUTABLE" -reverse -qwindowtitle Spiel
wait_for_window Form1
[[ -z "$(window_titled Spiel)" ]] || fail "Qt's -qwindowtitle renamed the window"
wait_for_first_frame
if ! wait_until 5 shows_what_a_plain_start_showed; then
    fail "with Qt's options the window differs from a plain start (-reverse mirrors the slider)"
fi
xdotool mousemove "${BEENDEN_AT[@]}" click 1
expect_exit "$game_pid" 0
