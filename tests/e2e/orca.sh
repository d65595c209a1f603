#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Tovrik developers
# SPDX-License-Identifier: GPL-3.0-or-later

# orca.sh PROGRAM
# What a blind player hears: Debian's screen reader Orca runs on a private session
# and accessibility bus, the game is started there as a player starts it while Orca
# runs, and orca_listen.py plays with Orca's flat review, the pointer and the
# keyboard, listening to Orca's debug log, whose "SPEECH OUTPUT" lines are what the
# speech synthesiser would say. No synthesiser runs.
program=$1
# shellcheck source=own_bus.sh
source "$(dirname "$0")/own_bus.sh"
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

# Orca and its Python modules belong to Debian's own Python.
python=/usr/bin/python3
"$python" -c 'import orca.orca' 2>/dev/null || fail "Orca is missing; tools/install-deps.sh --test installs it"

readonly REVEAL_MS=5000 PAIR_PAUSE_MS=2000

start_display
start_accessibility_bus

# Orca keeps its settings in a folder of the test's own. It finds no speech server
# and is kept from starting one; the log records what it would have said.
mkdir "$scratch/home" "$scratch/orca-settings"
ear="$scratch/orca-debug.txt"
HOME="$scratch/home" LC_ALL=C.UTF-8 SPEECHD_CMD=/bin/false \
    "$python" "$(dirname "$0")/orca_launch.py" "$ear" "$scratch/orca-settings" >"$scratch/orca.log" 2>&1 &
orca_pid=$!
started_pids+=("$orca_pid")
orca_is_up() { grep -q "SPEECH OUTPUT: 'Screen reader on.'" "$ear" 2>/dev/null; }
wait_until 30 orca_is_up || fail "Orca did not start within 30s"

# "Leicht", so that Right moves the slider to "Mittel". No variable turns the game's
# accessibility on: it follows the reader's presence on the bus, as on a desktop.
game_folder "$program" "$scratch/game" "$REVEAL_MS"
start_game "$scratch/game/$EXECUTABLE"
wait_for_window Form1
wait_for_first_frame

"$python" "$(dirname "$0")/orca_listen.py" "$ear" "${SLOT_XS[*]}" "${SLOT_YS[*]}" "$CARD" \
    "$REVEAL_MS" "$PAIR_PAUSE_MS" >"$scratch/player.log" 2>&1 || fail "a blind player did not hear the game"
cat "$scratch/player.log"
xdotool mousemove "${BEENDEN_AT[@]}" click 1
expect_exit "$game_pid" 0
# Orca takes a few seconds to end after its goodbye.
kill -TERM "$orca_pid"
wait_until 20 process_has_ended "$orca_pid" || fail "Orca did not end within 20s"
