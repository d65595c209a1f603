# SPDX-FileCopyrightText: The Tovrik developers
# SPDX-License-Identifier: GPL-3.0-or-later

# shellcheck shell=bash
# Shared by the end-to-end tests; sourced, not run.
#
# Each test gets its own virtual X display and a scratch folder holding a copy of
# the program with its own difficulty.txt, so nothing outside that folder is read
# or written. Every wait is bounded; everything started here is ended by its id
# when the script exits, however it exits.

set -euo pipefail
# shellcheck source=../../tools/display.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/display.sh"

# For the scripts that source this file, so not all are used here.
# shellcheck disable=SC2034
{
    # A test may ask for another screen before it sources this file.
    readonly SCREEN_WIDTH=${SCREEN_WIDTH:-1920} SCREEN_HEIGHT=${SCREEN_HEIGHT:-1200}
    readonly DEEP_SKY_BLUE="0 191 255" COVER_GREY="216 216 216"
    readonly HOVER_ORANGE="255 165 0" RESTING_GREY="211 211 211"
    # Top-left corners of the card slots, 200 x 200 each.
    readonly SLOT_XS=(152 376 608 840) SLOT_YS=(112 336 568 800) CARD=200
    # Centres of two buttons of the right-hand column.
    readonly NEUES_SPIEL_AT=(1176 243) BEENDEN_AT=(1176 323)
}
# The program's file name; wine.sh names the Windows one.
EXECUTABLE=Tovrik

# The same tests run the Linux program and, under Wine, the Windows one: wine.sh,
# sourced at the end, redefines what differs there.
under_wine() { [[ -n "${TOVRIK_E2E_WINE:-}" ]]; }

test_name=${test_name:-$(basename "$0" .sh)}
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tovrik-e2e.XXXXXX")
started_pids=()
display_pid=""

fail() {
    echo "FAIL: $*" >&2
    # What the display showed when the test failed, kept beside the test's output.
    if [[ -n "${DISPLAY:-}" ]] && import -window root "$PWD/$test_name-failure.png" 2>/dev/null; then
        echo "The screen is saved as $PWD/$test_name-failure.png" >&2
    fi
    local log
    for log in "$scratch"/*.log; do
        if [[ -s "$log" ]]; then
            echo "--- $(basename "$log")" >&2
            cat "$log" >&2
        fi
    done
    exit 1
}

process_state() { awk '{ print $3 }' "/proc/$1/stat" 2>/dev/null || true; }

process_has_ended() { [[ ! -d /proc/$1 || "$(process_state "$1")" == Z ]]; }

# Ids of running processes whose executable lies in the scratch folder: the game
# that a new game launches is no child of this script.
pids_running_from_scratch() {
    find /proc/[0-9]*/exe -maxdepth 0 -lname "$scratch/*" 2>/dev/null | cut -d/ -f3 || true
}

end_process() {
    kill -TERM "$1" 2>/dev/null || return 0
    wait_until 5 process_has_ended "$1" || kill -KILL "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}

cleanup() {
    local status=$? pid
    trap - EXIT
    # Children first: once reaped they are gone from the scan below, so no id is
    # signalled after it could have been reused.
    for pid in "${started_pids[@]}"; do end_process "$pid"; done
    for pid in $(pids_running_from_scratch); do end_process "$pid"; done
    end_platform
    if [[ -n "$display_pid" ]]; then end_process "$display_pid"; fi
    rm -rf "$scratch"
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

now_us() { echo "${EPOCHREALTIME/./}"; }

# wait_until SECONDS COMMAND...: runs COMMAND every tenth of a second until it
# succeeds; returns 1 if it has not after SECONDS.
wait_until() {
    local deadline=$(($(now_us) + $1 * 1000000))
    shift
    until "$@"; do
        (($(now_us) < deadline)) || return 1
        sleep 0.1
    done
}

# A private display of the screen size the layout was made for.
start_display() {
    local tool
    for tool in Xvfb xdotool import identify od; do
        command -v "$tool" >/dev/null \
            || fail "$tool is missing; tools/install-deps.sh --test installs what these tests need"
    done
    start_virtual_display "${SCREEN_WIDTH}x$SCREEN_HEIGHT" 2>"$scratch/xvfb.log" || fail "no virtual display"
    display_pid=$virtual_display_pid
    export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$scratch/runtime"
    prepare_platform
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    # Out of the way of every card and control until a test moves it.
    xdotool mousemove $((SCREEN_WIDTH - 10)) $((SCREEN_HEIGHT - 10))
}

# The accessibility bus, started on the session bus as a desktop starts it. Its
# registry knows the display, where it moves the pointer when a reader clicks.
start_accessibility_bus() {
    dbus-update-activation-environment DISPLAY XDG_RUNTIME_DIR
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
        >"$scratch/a11y-bus.log" 2>&1 || fail "no accessibility bus: $(<"$scratch/a11y-bus.log")"
}

# game_folder PROGRAM DIR [TEXT]: a copy of PROGRAM in DIR, with a difficulty.txt
# that holds exactly TEXT; without TEXT there is no difficulty.txt.
game_folder() {
    mkdir -p "$2"
    cp "$1" "$2/$EXECUTABLE"
    if (($# > 2)); then printf '%s' "$3" >"$2/difficulty.txt"; fi
}

# start_game EXECUTABLE [ARGUMENT...]: started from another working directory, so
# the program must find its file beside itself; a Windows program runs under Wine.
# Sets game_pid.
start_game() {
    (cd / && exec "$@") >>"$scratch/game.log" 2>&1 &
    game_pid=$!
    started_pids+=("$game_pid")
}

# The file a running game was started from, as a path of this system.
executable_of() {
    readlink "/proc/$1/exe"
}

# start_ready_game PROGRAM: on a fresh display, a copy of PROGRAM with the file
# "5000" is started and its window found (window holds its id).
start_ready_game() {
    start_display
    game_folder "$1" "$scratch/game" 5000
    start_game "$scratch/game/$EXECUTABLE"
    wait_for_window Form1
}

# expect_exit PID CODE: the child PID ends within ten seconds with CODE.
expect_exit() {
    local pid=$1 expected=$2 status=0 kept remaining=()
    wait_until 10 process_has_ended "$pid" || fail "process $pid still runs after 10s"
    wait "$pid" || status=$?
    for kept in "${started_pids[@]}"; do [[ "$kept" == "$pid" ]] || remaining+=("$kept"); done
    started_pids=(${remaining[@]+"${remaining[@]}"})
    [[ "$status" == "$expected" ]] || fail "exit code $status, expected $expected"
}

# The id of a visible window with exactly this title, or nothing.
window_titled() {
    xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true
}

window_is_shown() {
    window=$(window_titled "$1")
    [[ -n "$window" ]]
}

has_keyboard_focus() { [[ "$(xdotool getwindowfocus 2>/dev/null)" == "$1" ]]; }

pointer_is_over() {
    local X Y WIDTH HEIGHT SCREEN WINDOW x y
    eval "$(xdotool getwindowgeometry --shell "$1")"
    read -r x y < <(xdotool getmouselocation | sed 's/x:\([0-9]*\) y:\([0-9]*\).*/\1 \2/')
    ((x >= X && x < X + WIDTH && y >= Y && y < Y + HEIGHT))
}

# expect_keyboard_at WINDOW WHAT: keys typed from now on reach WINDOW.
expect_keyboard_at() {
    wait_until 5 has_keyboard_focus "$1" || fail "$2 never took the keyboard focus"
}

# wait_for_window TITLE: sets window to its id.
wait_for_window() {
    wait_until 15 window_is_shown "$1" || fail "no window titled \"$1\" within 15s"
}

# The colour at a point of the screen as "R G B".
pixel() {
    import -window root -crop "1x1+$1+$2" -depth 8 rgb:- | od -An -tu1 | xargs
}

screen_shows() {
    seen=$(pixel "$1" "$2")
    [[ "$seen" == "$3" ]]
}

# wait_for_colour X Y "R G B" WHAT
wait_for_colour() {
    wait_until 10 screen_shows "$1" "$2" "$3" || fail "$4 at ($1,$2) is $seen after 10s, expected $3"
}

# Takes one picture of the whole screen for expect_colours.
screenshot() {
    import -window root -depth 8 "rgb:$scratch/screen.rgb" || fail "cannot read the screen"
}

# expect_colours "R G B" WHAT X,Y...: each point of the last screenshot shows the colour.
expect_colours() {
    local colour=$1 what=$2 format="" point seen checked=0
    shift 2
    local points=("$@")
    for point in "${points[@]}"; do
        format+="%[fx:int(255*p{$point}.r+0.5)] %[fx:int(255*p{$point}.g+0.5)] %[fx:int(255*p{$point}.b+0.5)]\n"
    done
    while read -r seen; do
        [[ "$seen" == "$colour" ]] || fail "$what at (${points[checked]}) is $seen, expected $colour"
        checked=$((checked + 1))
    done < <(identify -size "${SCREEN_WIDTH}x$SCREEN_HEIGHT" -depth 8 -format "$format" "rgb:$scratch/screen.rgb")
    ((checked == ${#points[@]})) || fail "could not read $what from the screen"
}

# How many different colours a rectangle X Y WIDTH HEIGHT of the screen holds.
colours_in() {
    import -window root -crop "$3x$4+$1+$2" -depth 8 rgb:- | od -An -v -tu1 -w3 | sort -u | wc -l
}

# The window's first frame is on the screen: its background and the first cover.
wait_for_first_frame() {
    wait_for_colour 10 10 "$DEEP_SKY_BLUE" "the background"
    wait_for_colour $((SLOT_XS[0] + CARD / 2)) $((SLOT_YS[0] + CARD / 2)) "$COVER_GREY" "the first cover"
}

# expect_full_screen_board WINDOW: the window covers the screen, and the deep-sky-blue
# background shows sixteen grey covers exactly on their slots.
expect_full_screen_board() {
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$1")"
    [[ "$X,$Y,$WIDTH,$HEIGHT" == "0,0,$SCREEN_WIDTH,$SCREEN_HEIGHT" ]] \
        || fail "the window covers ${WIDTH}x$HEIGHT at ($X,$Y), not the whole screen"
    wait_for_first_frame

    screenshot
    local last=$((CARD - 1)) half=$((CARD / 2)) x y
    local covers=() around=("10,10" "1300,600" "1100,1100" "$((SCREEN_WIDTH - 1)),$((SCREEN_HEIGHT - 1))")
    for y in "${SLOT_YS[@]}"; do
        for x in "${SLOT_XS[@]}"; do
            covers+=("$x,$y" "$((x + last)),$y" "$x,$((y + last))" "$((x + last)),$((y + last))" "$((x + half)),$((y + half))")
            # One pixel beyond each edge: the card is neither larger than its slot nor moved.
            around+=("$((x - 1)),$((y + half))" "$((x + CARD)),$((y + half))" "$((x + half)),$((y - 1))" "$((x + half)),$((y + CARD))")
        done
    done
    expect_colours "$COVER_GREY" "a cover" "${covers[@]}"
    expect_colours "$DEEP_SKY_BLUE" "the background" "${around[@]}"
}

# new_game_at_schwer PID WINDOW: in the game PID with its window WINDOW, the slider
# is moved by keyboard to "Schwer" and "Neues Spiel" pressed; the old process ends
# with exit code 0.
new_game_at_schwer() {
    expect_keyboard_at "$2" "the window"
    # The focus starts on "Neues Spiel"; Tab moves it to the slider, End takes it to "Schwer".
    xdotool key Tab End
    xdotool mousemove "${NEUES_SPIEL_AT[@]}" click 1
    expect_exit "$1" 0
}

# A game window of a process other than OLD_PID is shown (new_pid holds its id).
new_game_is_shown() {
    window_is_shown Form1 && new_pid=$(xdotool getwindowpid "$window" 2>/dev/null) && [[ "$new_pid" != "$1" ]]
}

# expect_new_game OLD_PID EXECUTABLE: a window of a new process started from
# EXECUTABLE appears and shows its first frame (new_pid holds its id).
expect_new_game() {
    wait_until 15 new_game_is_shown "$1" || fail "no new game window within 15s"
    # Wine reaches one file by more than one path (a drive's link or the drive itself).
    [[ "$(realpath -m -- "$(executable_of "$new_pid")")" == "$(realpath -m -- "$2")" ]] \
        || fail "the new window belongs to $(executable_of "$new_pid"), not to $2"
    wait_for_first_frame
}

# expect_portable_folder DIR: the installed layout, the program's file beside it,
# every file a real one (a link could lead back into the build or source tree).
expect_portable_folder() {
    local file
    for file in "${PORTABLE_FILES[@]}"; do
        [[ -f "$1/$file" && ! -L "$1/$file" && -s "$1/$file" ]] || fail "$file is missing from $1 or no plain file"
    done
    for file in "${PORTABLE_PROGRAMS[@]}"; do
        [[ -x "$1/$file" ]] || fail "$file in $1 is not executable"
    done
}

# expect_runs DIR: the program in DIR shows its window, and "Beenden" ends it with 0.
expect_runs() {
    start_game "$1/$EXECUTABLE"
    wait_for_window Form1
    wait_for_first_frame
    xdotool mousemove "${BEENDEN_AT[@]}" click 1
    expect_exit "$game_pid" 0
}

# What the Linux program needs around it; wine.sh redefines these for Tovrik.exe.
PORTABLE_FILES=("$EXECUTABLE" difficulty.txt LICENSES/README LICENSES/GPL-3.0-or-later.txt LICENSES/MIT.txt
    LICENSES/pictures.md LICENSES/CC0-1.0.txt add-to-menu.sh share/applications/io.github.tovrik.Tovrik.desktop
    share/icons/hicolor/256x256/apps/tovrik.png share/metainfo/io.github.tovrik.Tovrik.metainfo.xml LIESMICH.txt)
PORTABLE_PROGRAMS=("$EXECUTABLE" add-to-menu.sh)
prepare_platform() { :; }
end_platform() { :; }
# set_display_scale PERCENT: the scale a desktop of 125 %, 150 % or 200 % sets, for
# the programs started from now on.
set_display_scale() {
    QT_SCALE_FACTOR=$(awk -v p="$1" 'BEGIN { print p / 100 }')
    export QT_SCALE_FACTOR
}

# start_game_at_scale PROGRAM PERCENT: PROGRAM started afresh on a private display of
# SCREEN_WIDTH x SCREEN_HEIGHT at that display scale, with a 5000 ms file; its window found.
start_game_at_scale() {
    start_display
    set_display_scale "$2"
    game_folder "$1" "$scratch/game" 5000
    start_game "$scratch/game/$EXECUTABLE"
    wait_for_window Form1
}

# layout_scale PERCENT: the factor the window lays its design out by on this screen at
# that display scale (1 where the design fits its logical size), as an awk number.
layout_scale() {
    awk -v w="$SCREEN_WIDTH" -v h="$SCREEN_HEIGHT" -v p="$1" '
        function round(x) { return int(x + 0.5) }
        BEGIN {
            f = p / 100; lw = round(w / f); lh = round(h / f)
            s = 1; if (lw / 1289 < s) s = lw / 1289; if (lh / 1000 < s) s = lh / 1000
            printf "%.17g\n", s
        }'
}

if under_wine; then
    # shellcheck source=wine.sh
    source "$(dirname "${BASH_SOURCE[0]}")/wine.sh"
fi
