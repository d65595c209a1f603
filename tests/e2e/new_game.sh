#!/usr/bin/env bash
# new_game.sh PROGRAM
# "Neues Spiel" after the slider was moved by keyboard to "Schwer" stores exactly
# "1000", starts the same executable anew, whose window appears, and the old
# process ends with exit code 0.
program=$1
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

start_display
game_folder "$program" "$scratch/game" 5000
start_game "$scratch/game"
old_pid=$game_pid
wait_for_window Form1
old_window=$window
wait_for_first_frame

window_has_focus() { [[ "$(xdotool getwindowfocus 2>/dev/null)" == "$old_window" ]]; }
wait_until 5 window_has_focus || fail "the window never took the keyboard focus"
# The focus starts on "Neues Spiel"; Tab moves it to the slider, End takes it to "Schwer".
xdotool key Tab End
xdotool mousemove "${NEUES_SPIEL_AT[@]}" click 1
expect_exit "$old_pid" 0

stored=$(od -An -c "$scratch/game/difficulty.txt" | xargs)
[[ "$stored" == "1 0 0 0" ]] || fail "difficulty.txt holds \"$stored\", expected the four bytes 1000"

new_game_is_shown() {
    window_is_shown Form1 && new_pid=$(xdotool getwindowpid "$window" 2>/dev/null) && [[ "$new_pid" != "$old_pid" ]]
}
wait_until 15 new_game_is_shown || fail "no new game window within 15s"
[[ "$(executable_of "$new_pid")" == "$scratch/game/$EXECUTABLE" ]] \
    || fail "the new window belongs to $(executable_of "$new_pid"), not to the same executable"
wait_for_first_frame
