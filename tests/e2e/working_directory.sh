#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Tovrik developers
# SPDX-License-Identifier: GPL-3.0-or-later

# working_directory.sh PROGRAM
# Started from a folder that holds a file named libQt6Core.so.6 (an unpacked archive,
# a shared download folder), the program loads none of it: it shows its board and
# ends with exit code 0. An empty search path entry once loaded that file, which
# ended the start ("file too short", exit code 127) or ran its code.
program=$1
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

start_display
game_folder "$program" "$scratch/game" 5000
mkdir "$scratch/downloads"
head -c 4096 /dev/urandom >"$scratch/downloads/libQt6Core.so.6"
: >"$scratch/downloads/libQt6Gui.so.6"
(cd "$scratch/downloads" && exec env -u LD_LIBRARY_PATH "$scratch/game/$EXECUTABLE") >>"$scratch/game.log" 2>&1 &
game_pid=$!
started_pids+=("$game_pid")
wait_for_window Form1
wait_for_first_frame
! grep -q "$scratch/downloads" "/proc/$game_pid/maps" || fail "the program mapped a file of the working directory"
xdotool mousemove "${BEENDEN_AT[@]}" click 1
expect_exit "$game_pid" 0
