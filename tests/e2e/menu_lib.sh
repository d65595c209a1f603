# SPDX-FileCopyrightText: The Tovrik developers
# SPDX-License-Identifier: GPL-3.0-or-later

# shellcheck shell=bash
# What the tests of the menu entry share, on top of lib.sh; sourced, not run.

# desktop_exec_argv FILE: the command line of FILE's Exec key as the freedesktop.org
# desktop entry rules read it, into the array exec_argv: first the escapes of a string
# value, then the quoting of the arguments, then the field codes. Anything the
# Desktop Entry rules do not allow fails the test, and nothing is run by a shell.
desktop_exec_argv() {
    local lines value unescaped="" argument="" char next quoted=0 started=0 i
    mapfile -t lines < <(grep '^Exec=' "$1")
    ((${#lines[@]} == 1)) || fail "$1 has ${#lines[@]} Exec lines, expected 1"
    value=${lines[0]#Exec=}
    for ((i = 0; i < ${#value}; i++)); do
        char=${value:i:1}
        if [[ $char == "\\" ]]; then
            i=$((i + 1))
            case ${value:i:1} in
                s) char=' ' ;;
                n) char=$'\n' ;;
                t) char=$'\t' ;;
                r) char=$'\r' ;;
                "\\") char="\\" ;;
                *) fail "Exec holds the undefined escape \\${value:i:1}: $value" ;;
            esac
        fi
        unescaped+=$char
    done

    exec_argv=()
    for ((i = 0; i < ${#unescaped}; i++)); do
        char=${unescaped:i:1}
        if ((quoted)); then
            case $char in
                '"') quoted=0 ;;
                "\\")
                    i=$((i + 1))
                    next=${unescaped:i:1}
                    case $next in
                        '"' | '`' | '$' | "\\") argument+=$next ;;
                        *) fail "Exec escapes '$next' inside quotes: $value" ;;
                    esac
                    ;;
                '`' | '$') fail "Exec holds an unescaped '$char' inside quotes: $value" ;;
                *) argument+=$char ;;
            esac
        else
            case $char in
                ' ')
                    if ((started)); then exec_argv+=("$argument"); fi
                    argument="" started=0
                    ;;
                '"') quoted=1 started=1 ;;
                $'\t' | $'\n' | "'" | "\\" | '>' | '<' | '~' | '|' | '&' | ';' | '$' | '*' | '?' | '#' | '(' | ')' | '`')
                    fail "Exec holds the reserved character '$char' outside quotes: $value"
                    ;;
                *) argument+=$char started=1 ;;
            esac
        fi
    done
    ((quoted == 0)) || fail "Exec ends inside quotes: $value"
    if ((started)); then exec_argv+=("$argument"); fi
    ((${#exec_argv[@]} > 0)) || fail "Exec names no program: $value"

    # The entry takes no files or addresses, so %% is the only field code it may hold.
    for i in "${!exec_argv[@]}"; do
        argument=${exec_argv[i]} unescaped=""
        while [[ $argument == *%* ]]; do
            unescaped+=${argument%%%*}
            argument=${argument#*%}
            [[ $argument == %* ]] || fail "Exec holds the field code %${argument:0:1}: $value"
            unescaped+=%
            argument=${argument#%}
        done
        exec_argv[i]=$unescaped$argument
    done
}

# menu_folder SOURCE_DIR DIR: the menu step and its files from the source tree,
# laid out as installed in DIR, and in place of the game a program that writes
# how it was started (its argument count and its own path) into DIR/started.
menu_folder() {
    mkdir -p "$2/share/applications" "$2/share/icons/hicolor/256x256/apps"
    cp "$1/packaging/linux/add-to-menu.sh" "$2/"
    cp "$1/packaging/linux/io.github.tovrik.Tovrik.desktop" "$2/share/applications/"
    cp "$1/assets/pictures/tovrik-icon.png" "$2/share/icons/hicolor/256x256/apps/tovrik.png"
    cat >"$2/Tovrik" <<'PROGRAM'
#!/bin/sh
printf '%s\n%s' "$#" "$0" >"${0%/*}/started"
PROGRAM
    chmod +x "$2/Tovrik"
}
