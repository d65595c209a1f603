#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Tovrik developers
# SPDX-License-Identifier: GPL-3.0-or-later

# caption.sh PROGRAM
# The program's boxes are captioned with its own file name, cut before the first
# full stop and in lower case after the first letter: "ABC.DEF.EXE" says "Abc".
program=$1
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

readonly INFO_AT=(1176 283)

start_display
game_folder "$program" "$scratch/game" 5000
mv "$scratch/game/$EXECUTABLE" "$scratch/game/ABC.DEF.EXE"
start_game "$scratch/game/ABC.DEF.EXE"
wait_for_window Form1
wait_for_first_frame

xdotool mousemove "${INFO_AT[@]}" click 1
wait_for_window Abc
expect_keyboard_at "$window" "the box"
xdotool key Return
box_is_closed() { [[ -z "$(window_titled Abc)" ]]; }
wait_until 5 box_is_closed || fail "Return did not close the box"

xdotool mousemove "${BEENDEN_AT[@]}" click 1
expect_exit "$game_pid" 0
