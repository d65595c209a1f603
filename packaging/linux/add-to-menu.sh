#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Tovrik developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Puts Tovrik into the desktop's application menu, for this user alone: a desktop
# entry that starts the Tovrik beside this script by its absolute path, and the
# icon in the user's icon theme. Run it again after moving the folder and the
# entry follows.
set -euo pipefail

fail() {
    printf 'Tovrik konnte nicht ins Menü aufgenommen werden: %s\n' "$1" >&2
    exit 1
}

# One argument of an Exec line, quoted by the freedesktop.org desktop entry rules.
quote_argument() {
    local argument=$1
    argument=${argument//\\/\\\\}
    argument=${argument//\"/\\\"}
    argument=${argument//\`/\\\`}
    argument=${argument//\$/\\\$}
    argument=${argument//%/%%}
    printf '"%s"' "$argument"
}

# The value of an Exec line that runs the given arguments: the quoted arguments,
# then the escapes of a string value, so a backslash in a path ends up as four.
exec_value() {
    local value="" argument
    for argument; do value+="${value:+ }$(quote_argument "$argument")"; done
    value=${value//\\/\\\\}
    value=${value//$'\n'/\\n}
    value=${value//$'\t'/\\t}
    value=${value//$'\r'/\\r}
    printf '%s' "$value"
}

# install_file SOURCE TARGET: replaces TARGET in one step, so a menu never reads
# half a file.
install_file() {
    local target_dir=${2%/*} temporary error
    error=$(mkdir -p -- "$target_dir" 2>&1) || fail "Der Ordner $target_dir lässt sich nicht anlegen: $error"
    temporary=$(mktemp -- "$target_dir/.tovrik.XXXXXX" 2>&1) || fail "In $target_dir lässt sich nicht schreiben: $temporary"
    if ! error=$({ cat -- "$1" >"$temporary" && chmod 644 -- "$temporary" && mv -f -- "$temporary" "$2"; } 2>&1); then
        rm -f -- "$temporary"
        fail "$2 lässt sich nicht schreiben: $error"
    fi
}

script=$(readlink -f -- "${BASH_SOURCE[0]}")
folder=${script%/*}
program=$folder/Tovrik
# The AppStream id and the name the program gives Qt for its window's icon.
desktop_entry=io.github.tovrik.Tovrik.desktop
entry_template=$folder/share/applications/$desktop_entry
icon=$folder/share/icons/hicolor/256x256/apps/tovrik.png

[[ -f $program && -x $program ]] || fail "Neben diesem Skript liegt kein ausführbares Tovrik ($program)."
[[ -f $entry_template ]] || fail "Der Menüeintrag fehlt im Ordner ($entry_template)."
[[ -f $icon ]] || fail "Das Symbol fehlt im Ordner ($icon)."
printf '%s' "$program" | iconv -f UTF-8 -t UTF-8 >/dev/null 2>&1 \
    || fail "Der Pfad des Ordners ist kein gültiges UTF-8, und nur solches kann ein Menüeintrag fassen: $folder"
# Tab, line feed and carriage return have escapes; no other control character can
# stand in a desktop entry.
if [[ ${program//[$'\t\n\r']/} == *[[:cntrl:]]* ]]; then
    fail "Der Pfad des Ordners enthält ein Steuerzeichen, das ein Menüeintrag nicht fassen kann: $folder"
fi

# A relative XDG_DATA_HOME is invalid by the freedesktop.org base directory rules.
if [[ ${XDG_DATA_HOME:-} == /* ]]; then
    data_home=$XDG_DATA_HOME
elif [[ ${HOME:-} == /* ]]; then
    data_home=$HOME/.local/share
else
    fail "Weder XDG_DATA_HOME noch HOME nennen einen absoluten Ordner."
fi

entry=$(mktemp)
trap 'rm -f -- "$entry"' EXIT
if [[ $program == *%* ]]; then
    # GLib looks for the program before it turns %% back into %, and hides an
    # entry whose program it cannot find: a shell hands such a path over.
    # shellcheck disable=SC2016 # $0 is for that shell.
    exec_line=$(exec_value sh -c 'exec "$0"' "$program")
else
    exec_line=$(exec_value "$program")
fi
execs=0
while IFS= read -r line || [[ -n $line ]]; do
    case $line in
        '#'* | '') ;;
        Exec=*)
            printf 'Exec=%s\n' "$exec_line"
            execs=$((execs + 1))
            ;;
        *) printf '%s\n' "$line" ;;
    esac
done <"$entry_template" >"$entry"
((execs == 1)) || fail "Der Menüeintrag im Ordner hat nicht genau eine Exec-Zeile ($entry_template)."

install_file "$icon" "$data_home/icons/hicolor/256x256/apps/tovrik.png"
# A newer theme folder tells GTK that its icon cache is out of date.
touch -- "$data_home/icons/hicolor"
install_file "$entry" "$data_home/applications/$desktop_entry"

printf 'Tovrik steht jetzt im Anwendungsmenü. Der Eintrag %s startet %s.\n' \
    "$data_home/applications/$desktop_entry" "$program"
