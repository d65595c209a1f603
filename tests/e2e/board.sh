#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Tovrik developers
# SPDX-License-Identifier: GPL-3.0-or-later

# board.sh PROGRAM
# A normal start fills the screen with the window: the deep-sky-blue background
# and sixteen grey covers exactly on their slots.
program=$1
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

start_ready_game "$program"
expect_full_screen_board "$window"
