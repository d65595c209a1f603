#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Tovrik developers
# SPDX-License-Identifier: GPL-3.0-or-later

# new_game.sh PROGRAM [plain|utf16|legacy|latin1-folder|double-click|held-return|renamed-folder|replaced-program]
# "Neues Spiel" after the slider was moved by keyboard to "Schwer" stores exactly
# "1000" in the encoding the file was read in, starts the same executable anew,
# whose window appears, and the old process ends with exit code 0. The file read
# at start holds "5000" without a mark (plain), "5000" in UTF-16 with its mark,
# or "2500" and a line with umlauts in the system's legacy code page (legacy).
# latin1-folder: the game lies in a folder whose name is Latin-1 bytes, which a
# UTF-8 system cannot decode. double-click: "Neues Spiel" is clicked twice while the
# game is busy, so that the second click waits in the queue; one new game starts.
# held-return: Return held down for 1.5 s on "Neues Spiel" (the key repeats) starts
# one new game, not one after another. renamed-folder: the game's folder is renamed
# while it runs; the file is written and the game started in the folder's new place.
# replaced-program: the program's file is replaced while it runs (an update), which
# the system then names deleted; the new file is the one started.
program=$1 encoding=${2:-plain}
test_name="new-game-$encoding"
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

start_display
folder="$scratch/game"
case "$encoding" in
    plain | double-click | held-return | renamed-folder | replaced-program) game_folder "$program" "$folder" 5000; expected="31 30 30 30" ;;
    latin1-folder)
        folder="$scratch/M"$'\xfc'"ller"
        game_folder "$program" "$folder" 5000
        expected="31 30 30 30" ;;
    utf16)
        game_folder "$program" "$folder"
        printf '\xff\xfe5\x000\x000\x000\x00' >"$folder/difficulty.txt"
        expected="ff fe 31 00 30 00 30 00 30 00" ;;
    legacy)
        # "Grüße" in Windows' Western code page there, in UTF-8 elsewhere.
        if under_wine; then greeting=$'Gr\xfc\xdfe'; else greeting=$'Gr\xc3\xbc\xc3\x9fe'; fi
        game_folder "$program" "$folder" $'2500\r\n'"$greeting"
        expected="31 30 30 30" ;;
    *) fail "unknown encoding: $encoding" ;;
esac
start_game "$folder/$EXECUTABLE"
old_pid=$game_pid
wait_for_window Form1
old_window=$window
wait_for_first_frame

if [[ "$encoding" == double-click ]]; then
    expect_keyboard_at "$old_window" "the window"
    xdotool key Tab End
    # Held still while the button is clicked twice, the game finds both clicks
    # waiting when it goes on, as on a busy machine.
    xdotool mousemove "${NEUES_SPIEL_AT[@]}"
    kill -STOP "$old_pid"
    xdotool click --repeat 2 --delay 80 1
    kill -CONT "$old_pid"
    expect_exit "$old_pid" 0
elif [[ "$encoding" == held-return ]]; then
    expect_keyboard_at "$old_window" "the window"
    xdotool key Tab End Shift+Tab
    # The process of every game window seen while the key is held and a moment
    # after: a chain of games each replaces the one before, so counting the games at
    # the end would miss it, and a new window may get the old one's id.
    seen_games=$(
        xdotool keydown Return
        for ((look = 0; look < 25; look++)); do
            ((look == 15)) && xdotool keyup Return
            for shown in $(xdotool search --onlyvisible --name '^Form1$' 2>/dev/null || true); do
                xdotool getwindowpid "$shown" 2>/dev/null || true
            done
            sleep 0.1
        done
    )
    expect_exit "$old_pid" 0
    games_started=$(sort -u <<<"$seen_games" | grep -cvx -e "$old_pid" -e '' || true)
    ((games_started == 1)) || fail "$games_started games started while Return was held, expected 1"
else
    if [[ "$encoding" == renamed-folder ]]; then
        mv "$folder" "$scratch/moved"
        folder="$scratch/moved"
    elif [[ "$encoding" == replaced-program ]]; then
        cp "$program" "$folder/$EXECUTABLE.new"
        mv "$folder/$EXECUTABLE.new" "$folder/$EXECUTABLE"
        [[ "$(executable_of "$old_pid")" == *" (deleted)" ]] || fail "the system does not name the old file deleted"
    fi
    new_game_at_schwer "$old_pid" "$old_window"
fi

stored=$(od -An -tx1 "$folder/difficulty.txt" | xargs)
[[ "$stored" == "$expected" ]] || fail "difficulty.txt holds the bytes $stored, expected $expected"
expect_new_game "$old_pid" "$folder/$EXECUTABLE"
if [[ "$encoding" == double-click || "$encoding" == held-return ]]; then
    # A second game would have been started before the old one ended; its window
    # is given the time the first one took.
    sleep 3
    games=$(xdotool search --onlyvisible --name '^Form1$' 2>/dev/null | wc -l)
    ((games == 1)) || fail "$games game windows after one $encoding, expected 1"
fi
