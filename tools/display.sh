# SPDX-FileCopyrightText: The Tovrik developers
# SPDX-License-Identifier: GPL-3.0-or-later

# shellcheck shell=bash
# The one way the scripts start a virtual X display; sourced, not run.
#
# start_virtual_display WIDTHxHEIGHT [XVFB_OPTION...]: starts a private Xvfb display
# of that size at 96 dpi, so that one logical pixel is one screen pixel, waits until
# it is open (ten seconds at most), and exports DISPLAY. virtual_display_pid holds
# the server's process, which the caller ends. Returns 1, saying why, if no display
# opened.
start_virtual_display() {
    local size=$1 number log tries
    shift
    number=$(mktemp) log=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "${size}x24" -dpi 96 -nolisten tcp -noreset "$@" 3>"$number" 2>"$log" &
    virtual_display_pid=$!
    for ((tries = 0; tries < 100; tries++)); do
        grep -qx '[0-9]\+' "$number" && break
        kill -0 "$virtual_display_pid" 2>/dev/null || break
        sleep 0.1
    done
    if ! grep -qx '[0-9]\+' "$number"; then
        echo "Xvfb opened no display: $(<"$log")" >&2
        rm -f "$number" "$log"
        return 1
    fi
    DISPLAY=":$(<"$number")"
    export DISPLAY
    unset WAYLAND_DISPLAY
    rm -f "$number" "$log"
}
