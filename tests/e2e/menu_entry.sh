#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Tovrik developers
# SPDX-License-Identifier: GPL-3.0-or-later

# menu_entry.sh CMAKE BUILD_DIR
# The step that puts an installed folder into the player's menu writes a valid
# entry and the icon into the player's home, and the entry's Exec line starts the
# game. After the folder is moved, the step run again moves the entry along.
cmake=$1 build=$2
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
# shellcheck source=menu_lib.sh
source "$(dirname "$0")/menu_lib.sh"

command -v desktop-file-validate >/dev/null \
    || fail "desktop-file-validate is missing; tools/install-deps.sh --test installs what these tests need"

folder="$scratch/Spiele für alle/Tovrik"
"$cmake" --install "$build" --prefix "$folder" >"$scratch/install.log" || fail "cmake --install failed"
expect_portable_folder "$folder"

# A relative XDG_DATA_HOME is invalid, so the entry must go below HOME.
export HOME="$scratch/home" XDG_DATA_HOME="relative/share"
mkdir "$HOME"
data="$HOME/.local/share"
entry="$data/applications/io.github.tovrik.Tovrik.desktop"

# add_to_menu FOLDER: the step, run from elsewhere; afterwards exec_argv holds the
# entry's command line.
add_to_menu() {
    (cd "$scratch" && "$1/add-to-menu.sh") >"$scratch/add-to-menu.log" 2>&1 || fail "add-to-menu.sh failed"
    desktop-file-validate "$entry" >"$scratch/validate.log" 2>&1 || fail "desktop-file-validate rejects $entry"
    grep -qx 'Icon=tovrik' "$entry" || fail "the entry does not name the icon tovrik"
    cmp -s "$1/share/icons/hicolor/256x256/apps/tovrik.png" "$data/icons/hicolor/256x256/apps/tovrik.png" \
        || fail "the icon is not in the player's icon theme"
    desktop_exec_argv "$entry"
    [[ ${#exec_argv[@]} == 1 && "${exec_argv[0]}" == "$1/Tovrik" ]] \
        || fail "the entry starts \"${exec_argv[*]}\", expected \"$1/Tovrik\""
}

add_to_menu "$folder"
moved="$scratch/Jörgs Spiele/Tovrik"
mkdir "${moved%/*}"
mv "$folder" "$moved"
add_to_menu "$moved"
entries=("$data"/applications/*)
((${#entries[@]} == 1)) || fail "the menu holds ${#entries[@]} files: ${entries[*]}"
[[ ! -e "$scratch/relative" ]] || fail "the relative XDG_DATA_HOME was used"

start_display
start_game "${exec_argv[@]}"
wait_for_window Form1
wait_for_first_frame
xdotool mousemove "${BEENDEN_AT[@]}" click 1
expect_exit "$game_pid" 0
