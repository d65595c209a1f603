#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Tovrik developers
# SPDX-License-Identifier: GPL-3.0-or-later

# menu_paths.sh SOURCE_DIR ROW
# The menu step writes an entry that starts the program of a folder whose path
# holds characters the desktop entry rules quote or escape: read by those rules and
# launched by GLib, as GNOME's menus launch it, the
# entry reaches the folder's program, with no argument.
source_dir=$1 row=$2
test_name="menu-paths-$row"
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
# shellcheck source=menu_lib.sh
source "$(dirname "$0")/menu_lib.sh"

# Single quotes: every character of a name is meant literally.
# shellcheck disable=SC2016
case "$row" in
    space_and_umlaut) name='Spiele für alle' ;;
    shell_characters) name="a;b&c|d<e>f~g*h?i#j(k)l'm[n]o=p" ;;
    double_quotes) name='Jörgs "beste" Spiele' ;;
    dollar_and_backtick) name='$HOME `id` $(id)' ;;
    backslashes) name="a\\b\\\\c\\" ;;
    percent_and_equals) name='100%=Spaß %f' ;;
    tab_and_newlines) name=$'a\tb\nc\n' ;;
    *) fail "unknown row $row" ;;
esac
for tool in desktop-file-validate gio; do
    command -v "$tool" >/dev/null \
        || fail "$tool is missing; tools/install-deps.sh --test installs what these tests need"
done

folder="$scratch/$name/Tovrik"
menu_folder "$source_dir" "$folder"
export HOME="$scratch/home" XDG_DATA_HOME="$scratch/data"
mkdir "$HOME"
"$folder/add-to-menu.sh" >"$scratch/add-to-menu.log" 2>&1 || fail "add-to-menu.sh failed"
entry="$XDG_DATA_HOME/applications/io.github.tovrik.Tovrik.desktop"
desktop-file-validate "$entry" >"$scratch/validate.log" 2>&1 || fail "desktop-file-validate rejects $entry"

started_is_written() { [[ -f "$folder/started" ]]; }

# expect_started HOW: the folder's program was started once, with no argument.
expect_started() {
    wait_until 10 started_is_written || fail "$1 did not start the folder's program within 10s"
    local expected=$'0\n'"$folder/Tovrik" seen
    seen=$(<"$folder/started")
    [[ "$seen" == "$expected" ]] || fail "$1 started \"$seen\", expected \"$expected\" (argument count, path)"
    rm "$folder/started"
}

desktop_exec_argv "$entry"
(cd / && "${exec_argv[@]}") || fail "the Exec line failed: ${exec_argv[*]}"
expect_started "the Exec line read by the desktop entry rules"

gio launch "$entry" >"$scratch/gio.log" 2>&1 || fail "gio launch failed"
expect_started "gio launch"
