#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Tovrik developers
# SPDX-License-Identifier: GPL-3.0-or-later

# box_text.sh PROGRAM
# Windows only: a message box copies its caption and text with Ctrl+C, which
# shows what the player reads. Without its file the program says, in a box
# captioned "Anwendungsfehler", which error arose in which module at which code
# address, and which file could not be opened, with the path as Windows writes it.
program=$1
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

start_display
command -v xclip >/dev/null || fail "xclip is missing; tools/install-deps.sh --windows installs it"
game_folder "$program" "$scratch/game"
start_game "$scratch/game/$EXECUTABLE"
wait_for_window Anwendungsfehler
expect_keyboard_at "$window" "the box"

clipboard_holds_the_box() {
    xdotool key ctrl+c
    copied=$(xclip -o -selection clipboard 2>/dev/null | tr -d '\r') && [[ "$copied" == *Anwendungsfehler* ]]
}
wait_until 5 clipboard_holds_the_box || fail "the box's text never reached the clipboard"
echo "$copied" >"$scratch/box.log"

game_dir=$(winepath -w "$scratch/game")
mapfile -t lines <<<"$copied"
separator=---------------------------
[[ "${lines[0]}" == "$separator" && "${lines[1]}" == Anwendungsfehler && "${lines[2]}" == "$separator" ]] \
    || fail "the box is not captioned \"Anwendungsfehler\""
[[ "${lines[3]}" =~ ^Exception\ EFOpenError\ in\ Modul\ Tovrik\.exe\ bei\ [0-9A-F]{16}\.$ ]] \
    || fail "first line: ${lines[3]}"
lead="Datei $game_dir\\difficulty.txt kann nicht geöffnet werden. "
[[ "${lines[4]}" == "$lead"?*. && "${lines[4]}" != *" ." && "${lines[4]}" != *..  ]] \
    || fail "second line: ${lines[4]}, expected \"$lead\" and the system's cause"

xdotool key Return
expect_exit "$game_pid" 1
