# SPDX-FileCopyrightText: The Tovrik developers
# SPDX-License-Identifier: GPL-3.0-or-later

# shellcheck shell=bash
# What differs for Tovrik.exe under Wine; lib.sh sources it last, so that these
# definitions take the place of its own.

# shellcheck disable=SC2034
{
    EXECUTABLE=Tovrik.exe
    # The zip holds no menu step: the Windows program finds its way through Explorer.
    PORTABLE_FILES=("$EXECUTABLE" difficulty.txt LICENSES/README LICENSES/GPL-3.0-or-later.txt LICENSES/MIT.txt
        LICENSES/pictures.md)
    PORTABLE_PROGRAMS=()
}

# Wine's server and desktop stay bound to the display they started on.
prepare_platform() {
    wineserver -k 2>/dev/null || true
    QT_QPA_PLATFORM=windows
}

# Wine's own processes end with its server; the next test starts a fresh one. The
# prefix is shared, so a scale set for one test goes back to 100 %.
end_platform() {
    if [[ -n "${scaled_prefix:-}" ]]; then
        wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f >/dev/null 2>&1 || true
    fi
    wineserver -k 2>/dev/null || true
}

# Windows keeps the display scale as dots per inch: 120, 144 and 192 for 125, 150
# and 200 %.
set_display_scale() {
    scaled_prefix=1
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d $(($1 * 96 / 100)) /f \
        >>"$scratch/wine-registry.log" 2>&1 || fail "cannot set the display scale: $(<"$scratch/wine-registry.log")"
}

start_game() {
    (cd / && exec wine "$@") >>"$scratch/game.log" 2>&1 &
    game_pid=$!
    started_pids+=("$game_pid")
}

# Wine names a Windows process by its Windows path.
executable_of() {
    winepath -u "$(tr '\0' '\n' <"/proc/$1/cmdline" | head -n 1)" 2>/dev/null
}

# Without a window manager Wine leaves the X input focus with the pointer and hands
# the keys to the program's own focus, so the pointer is brought over the window,
# unless it is over it or over the program's main window already.
expect_keyboard_at() {
    local main
    main=$(window_titled Form1)
    if ! pointer_is_over "$1" && ! { [[ -n "$main" ]] && pointer_is_over "$main"; }; then
        local X Y WIDTH HEIGHT SCREEN WINDOW
        eval "$(xdotool getwindowgeometry --shell "$1")"
        xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
    fi
}
