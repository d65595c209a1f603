#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Tovrik developers
# SPDX-License-Identifier: GPL-3.0-or-later

# new_game.sh PROGRAM [plain|utf16|legacy]
# "Neues Spiel" after the slider was moved by keyboard to "Schwer" stores exactly
# "1000" in the encoding the file was read in, starts the same executable anew,
# whose window appears, and the old process ends with exit code 0. The file read
# at start holds "5000" without a mark (plain), "5000" in UTF-16 with its mark,
# or "2500" and a line with umlauts in the system's legacy code page (legacy).
program=$1 encoding=${2:-plain}
test_name="new-game-$encoding"
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

start_display
case "$encoding" in
    plain) game_folder "$program" "$scratch/game" 5000; expected="31 30 30 30" ;;
    utf16)
        game_folder "$program" "$scratch/game"
        printf '\xff\xfe5\x000\x000\x000\x00' >"$scratch/game/difficulty.txt"
        expected="ff fe 31 00 30 00 30 00 30 00" ;;
    legacy)
        # "Grüße" in Windows' Western code page there, in UTF-8 elsewhere.
        if under_wine; then greeting=$'Gr\xfc\xdfe'; else greeting=$'Gr\xc3\xbc\xc3\x9fe'; fi
        game_folder "$program" "$scratch/game" $'2500\r\n'"$greeting"
        expected="31 30 30 30" ;;
    *) fail "unknown encoding: $encoding" ;;
esac
start_game "$scratch/game/$EXECUTABLE"
old_pid=$game_pid
wait_for_window Form1
old_window=$window
wait_for_first_frame

new_game_at_schwer "$old_pid" "$old_window"

stored=$(od -An -tx1 "$scratch/game/difficulty.txt" | xargs)
[[ "$stored" == "$expected" ]] || fail "difficulty.txt holds the bytes $stored, expected $expected"
expect_new_game "$old_pid" "$scratch/game/$EXECUTABLE"
