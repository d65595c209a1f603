#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Tovrik developers
# SPDX-License-Identifier: GPL-3.0-or-later

# menu_refusals.sh SOURCE_DIR ROW
# Where the menu step cannot write a working entry it says why in German, ends
# with exit code 1, and leaves no entry, half-written file or icon behind.
source_dir=$1 row=$2
test_name="menu-refusals-$row"
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
# shellcheck source=menu_lib.sh
source "$(dirname "$0")/menu_lib.sh"

folder="$scratch/Spiele/Tovrik"
export HOME="$scratch/home" XDG_DATA_HOME="$scratch/data"
mkdir "$HOME"
case "$row" in
    missing_program)
        menu_folder "$source_dir" "$folder"
        rm "$folder/Tovrik"
        reason="kein ausführbares Tovrik"
        ;;
    unwritable_data_home)
        menu_folder "$source_dir" "$folder"
        # Even root cannot make a folder below a plain file.
        touch "$XDG_DATA_HOME"
        reason="lässt sich nicht anlegen"
        ;;
    latin1_path)
        folder="$scratch/Spa"$'\xdf'"/Tovrik"
        menu_folder "$source_dir" "$folder"
        reason="kein gültiges UTF-8"
        ;;
    *) fail "unknown row $row" ;;
esac

status=0
"$folder/add-to-menu.sh" >"$scratch/add-to-menu.log" 2>&1 || status=$?
((status == 1)) || fail "add-to-menu.sh ended with $status, expected 1"
grep -q "^Tovrik konnte nicht ins Menü aufgenommen werden: .*$reason" "$scratch/add-to-menu.log" \
    || fail "add-to-menu.sh did not say \"$reason\": $(<"$scratch/add-to-menu.log")"
left=$(find "$HOME" "$XDG_DATA_HOME" -mindepth 1 -not -type d 2>/dev/null || true)
[[ -z "$left" ]] || fail "add-to-menu.sh left files behind: $left"
