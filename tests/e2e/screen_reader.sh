#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Tovrik developers
# SPDX-License-Identifier: GPL-3.0-or-later

# screen_reader.sh PROGRAM
# A whole game played as a screen reader plays it: screen_reader.py finds and presses
# the cards through the accessibility bus (AT-SPI) alone, with neither mouse nor
# keyboard. The test runs on a private session bus, which ends with it and takes
# the accessibility bus that it started along.
program=$1
# shellcheck source=own_bus.sh
source "$(dirname "$0")/own_bus.sh"
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

# Debian's AT-SPI bindings belong to Debian's own Python.
python=/usr/bin/python3
"$python" -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null \
    || fail "Python's AT-SPI bindings are missing; tools/install-deps.sh --test installs them"

start_display
start_accessibility_bus
# "Schwer": the shortest reveal, so the whole game takes a few seconds.
game_folder "$program" "$scratch/game" 1000
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 start_game "$scratch/game/$EXECUTABLE"
wait_for_window Form1
wait_for_first_frame

"$python" "$(dirname "$0")/screen_reader.py" "${SLOT_XS[*]}" "${SLOT_YS[*]}" "$CARD" >"$scratch/player.log" 2>&1 \
    || fail "playing through AT-SPI failed"
cat "$scratch/player.log"
# The player's last step was "Beenden", pressed by its action.
expect_exit "$game_pid" 0
