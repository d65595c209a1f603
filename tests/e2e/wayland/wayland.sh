#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Tovrik developers
# SPDX-License-Identifier: GPL-3.0-or-later

# wayland.sh ARCHIVE VIRTUAL_POINTER ROW
# The portable folder on a Wayland desktop, with the system's Qt hidden: a headless
# sway (pixman, a virtual pointer, wtype's virtual keyboard, grim's screenshots)
# run as a user who is not root, in namespaces of the test's own (its processes,
# /tmp with its X sockets, the network's abstract sockets), which end with it.
#   native_1, native_2   at output scale 1 or 2 the game is a Wayland client of the
#                        folder's Qt (no X server is asked for), full screen with its
#                        sixteen covers at their scaled places, hover and clicks land,
#                        Info closes with Enter, "Schwer" + "Neues Spiel" writes 1000
#                        and a Wayland window of the new process appears, Beenden
#                        (or Alt+F4) exits 0, and the terminal stays silent
#   sharp_2              at scale 2 the "Beenden" button's text is as sharp as the X11
#                        program's at scale 1 enlarged twice, and sharper than the
#                        same program's through XWayland
#   dead_wayland         a WAYLAND_DISPLAY that leads nowhere: an X11 window, a silent
#                        terminal
#   stale_wayland_socket a Wayland session whose compositor died: the same
#   no_wayland_library   a system without libwayland-client: an X11 window, one line
#                        on the terminal (Qt's, naming the plugin it could not load)
#   x11_session          no Wayland at all: an X11 window, a silent terminal
archive=$1 virtual_pointer=$2 row=$3
if [[ -z "${TOVRIK_WAYLAND_NAMESPACE:-}" ]]; then
    # As root of a user namespace of its own, which may mount there and is the caller
    # outside; the game and the tools run as that root, the compositor as another user.
    exec unshare --user --map-root-user --mount --net --pid --fork --kill-child --mount-proc \
        env TOVRIK_WAYLAND_NAMESPACE=1 bash "$0" "$@"
fi
# A private /tmp; what the test reads and writes there (a clone of the tree, its build
# and the archive may lie in /tmp themselves) is bound back in from the real one.
private_tmp() {
    local path needed kept=()
    needed=$(for path in "$@"; do realpath "$path"; done | sort -u)
    mount --bind /tmp /mnt && mount -t tmpfs -o mode=1777 tmpfs /tmp || return 1
    while read -r path; do
        [[ "$path" == /tmp/* ]] || continue
        # A folder inside one bound already is there with it.
        [[ ${#kept[@]} -gt 0 && "$path/" == "${kept[-1]}/"* ]] && continue
        mkdir -p "$path" && mount --bind "/mnt/${path#/tmp/}" "$path" || return 1
        kept+=("$path")
    done <<<"$needed"
    umount -l /mnt
}
private_tmp "$(dirname "$0")/../../.." "$PWD" "$(dirname "$archive")" "$(dirname "$virtual_pointer")" ||
    { echo "FAIL: cannot mount a private /tmp" >&2; exit 1; }
test_name="wayland-$row"
# shellcheck source=../lib.sh
source "$(dirname "$0")/../lib.sh"
screen_py=$(dirname "$0")/screen.py
# What the compositor showed when a test failed, kept beside its output as lib.sh
# keeps an X display's.
eval "x11_$(declare -f fail)"
fail() {
    if [[ -n "${SWAYSOCK:-}" ]] && grim "$PWD/$test_name-failure.png" 2>/dev/null; then
        echo "The compositor's screen is saved as $PWD/$test_name-failure.png" >&2
    fi
    x11_fail "$@"
}
readonly INFO_AT=(1176 283)
readonly COMPOSITOR_USER=1000

for tool in sway grim wtype swaymsg Xwayland python3; do
    command -v "$tool" >/dev/null || fail "$tool is missing; tools/install-deps.sh --test installs it"
done

# The system's Qt out of the process's sight: its plugins gone, its libraries empty.
hide_system_qt() {
    local qt_dir library
    for qt_dir in /usr/lib/x86_64-linux-gnu/qt6 /usr/lib/qt6; do
        [[ -d "$qt_dir" ]] && mount -t tmpfs tmpfs "$qt_dir"
    done
    while read -r library; do
        mount --bind /dev/null "$library"
    done < <(find /usr/lib /lib -name 'libQt6*.so*' -type f 2>/dev/null)
}

# start_compositor SCALE: a headless sway whose one output shows the layout's
# 1920 x 1200 logical pixels at SCALE; exports WAYLAND_DISPLAY and SWAYSOCK, and
# sets xwayland_display to the X display it starts on first use.
start_compositor() {
    local scale=$1
    export XDG_RUNTIME_DIR=/tmp/runtime
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    cat >"$scratch/sway.conf" <<CONFIG
output HEADLESS-1 mode $((SCREEN_WIDTH * scale))x$((SCREEN_HEIGHT * scale)) scale $scale
xwayland enable
# sway's default only marks a window that asks for the keyboard as urgent; with this
# it gives the keyboard to one on the screen, as GNOME and KDE Plasma do.
focus_on_window_activation smart
CONFIG
    # sway will not run as root, nor as a user who could become root again.
    WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
        unshare --user --map-user="$COMPOSITOR_USER" --map-group="$COMPOSITOR_USER" \
        sway -c "$scratch/sway.conf" >"$scratch/sway.log" 2>&1 &
    compositor_pid=$!
    started_pids+=("$compositor_pid")
    compositor_is_up() { compgen -G "$XDG_RUNTIME_DIR/sway-ipc.*" >/dev/null && [[ -S "$XDG_RUNTIME_DIR/wayland-1" ]]; }
    wait_until 15 compositor_is_up || fail "sway did not start: $(<"$scratch/sway.log")"
    SWAYSOCK=$(compgen -G "$XDG_RUNTIME_DIR/sway-ipc.*")
    export SWAYSOCK WAYLAND_DISPLAY=wayland-1
    # The X sockets of this /tmp are sway's alone: it opens them and starts Xwayland
    # on the first client.
    local socket
    socket=$(compgen -G "/tmp/.X11-unix/X*") || fail "sway opened no X display"
    xwayland_display=":${socket##*/X}"
    coproc POINTER { "$virtual_pointer" "$SCREEN_WIDTH" "$SCREEN_HEIGHT" 2>>"$scratch/pointer.log"; }
    started_pids+=("$POINTER_PID")
    # Out of the way of every card, control and checked corner.
    pointer move $((SCREEN_WIDTH - 60)) $((SCREEN_HEIGHT - 60))
}

# pointer move X Y | pointer click: the virtual pointer, in logical pixels.
pointer() {
    local answer=""
    echo "$*" >&"${POINTER[1]}"
    read -r -t 10 answer <&"${POINTER[0]}" || true
    [[ "$answer" == ok ]] || fail "the virtual pointer did not take \"$*\": $(<"$scratch/pointer.log")"
}

# keys KEY...: wtype's virtual keyboard presses and releases each key, after a pause
# in which the game takes the new keyboard (a key sent before would be lost).
keys() {
    local key arguments=(-s 300)
    for key in "$@"; do arguments+=(-k "$key"); done
    wtype "${arguments[@]}" 2>>"$scratch/keyboard.log" || fail "wtype could not type $*: $(<"$scratch/keyboard.log")"
}

# start_player_game FOLDER [VARIABLE=VALUE...]: the game as a desktop session starts
# it, with only the session's variables; sets game_pid.
start_player_game() {
    local folder=$1
    shift
    start_game env -i PATH=/usr/bin:/bin HOME="$scratch/home" LANG=C.UTF-8 XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" \
        "$@" "$folder/$EXECUTABLE"
}

# The windows of the compositor: one line each, "pid fullscreen focused x y w h app_id
# title", the app_id of an X11 window being its WM_CLASS.
views() { swaymsg -t get_tree | python3 "$screen_py" views; }

# view_of PID TITLE: the window of PID with TITLE is shown (view holds its line).
view_of() {
    view=$(views | awk -v pid="$1" -v title="$2" '$1 == pid && $9 == title' | head -n 1)
    [[ -n "$view" ]]
}

# wait_for_view PID TITLE
wait_for_view() {
    wait_until 15 view_of "$1" "$2" || fail "no window \"$2\" of process $1 within 15s: $(views)"
}

# expect_wayland_client PID FOLDER: the process draws through the folder's Wayland
# plugin and Qt, and no X server was asked for (sway starts Xwayland only then).
expect_wayland_client() {
    local mapped
    mapped=$(awk '{ path = $0; sub(/^([^ ]+ +){5}/, "", path) } path ~ /libQt6|\/plugins\// { print path }' \
        "/proc/$1/maps" | sort -u)
    [[ "$mapped" == *"$2/lib/libQt6WaylandClient.so.6"* && "$mapped" == *"$2/plugins/platforms/libqwayland-generic.so"* ]] \
        || fail "process $1 is no Wayland client of the folder's Qt: $mapped"
    [[ -z "$(grep -vF "$2/" <<<"$mapped" || true)" ]] || fail "process $1 maps Qt from outside the folder: $mapped"
    [[ "$mapped" != *libqxcb* ]] || fail "process $1 loaded the X11 plugin too"
    [[ -z "$(ps -o pid= --ppid "$compositor_pid")" ]] || fail "an X client made sway start Xwayland"
}

# shoot: the whole output in its device pixels, for the checks below.
shoot() { grim -t ppm "$scratch/screen.ppm" 2>"$scratch/grim.log" || fail "grim: $(<"$scratch/grim.log")"; }

# expect_device_colours "R G B" WHAT X,Y...: device pixels of the last screenshot.
expect_device_colours() {
    local colour=$1 what=$2 seen checked=0
    shift 2
    local points=("$@")
    while read -r seen; do
        [[ "$seen" == "$colour" ]] || fail "$what at device pixel (${points[checked]}) is $seen, expected $colour"
        checked=$((checked + 1))
    done < <(python3 "$screen_py" pixels "$scratch/screen.ppm" "${points[@]}")
    ((checked == ${#points[@]})) || fail "could not read $what from the screenshot"
}

shows_colour() { shoot && [[ "$(python3 "$screen_py" pixels "$scratch/screen.ppm" "$1")" == "$2" ]]; }

# wait_for_device_colour X,Y "R G B" WHAT
wait_for_device_colour() {
    wait_until 10 shows_colour "$1" "$2" || fail "$3 at device pixel ($1) is not $2 after 10s"
}

# expect_scaled_board SCALE: the deep-sky-blue background with sixteen grey covers,
# each SCALE times its 200 logical pixels, exactly on its slot.
expect_scaled_board() {
    local s=$1 slot_x slot_y x y covers=() around=() last=$((CARD * $1 - 1)) half=$((CARD * $1 / 2))
    wait_for_device_colour "$((SLOT_XS[3] * s + half)),$((SLOT_YS[3] * s + half))" "$COVER_GREY" "the last cover"
    for slot_y in "${SLOT_YS[@]}"; do
        for slot_x in "${SLOT_XS[@]}"; do
            x=$((slot_x * s)) y=$((slot_y * s))
            covers+=("$x,$y" "$((x + last)),$y" "$x,$((y + last))" "$((x + last)),$((y + last))" "$((x + half)),$((y + half))")
            around+=("$((x - 1)),$((y + half))" "$((x + last + 1)),$((y + half))" "$((x + half)),$((y - 1))" "$((x + half)),$((y + last + 1))")
        done
    done
    expect_device_colours "$COVER_GREY" "a cover" "${covers[@]}"
    expect_device_colours "$DEEP_SKY_BLUE" "the background" "${around[@]}" "0,0" \
        "$((SCREEN_WIDTH * s - 1)),$((SCREEN_HEIGHT * s - 1))"
}

expect_silent_terminal() {
    [[ ! -s "$scratch/game.log" ]] || fail "the game wrote to the terminal: $(<"$scratch/game.log")"
}

unpack_folder() {
    tar -xzf "$archive" -C "$scratch" || fail "the archive does not unpack"
    folder=$(compgen -G "$scratch/Tovrik-*")
    printf 5000 >"$folder/difficulty.txt"
    mkdir -p "$scratch/home"
}

native() {
    local s=$1
    start_compositor "$s"
    start_player_game "$folder" WAYLAND_DISPLAY="$WAYLAND_DISPLAY" DISPLAY="$xwayland_display" XDG_SESSION_TYPE=wayland
    local old_pid=$game_pid
    wait_for_view "$old_pid" Form1
    read -r _ fullscreen focused x y width height app_id _ <<<"$view"
    [[ "$fullscreen $x,$y ${width}x$height" == "1 0,0 ${SCREEN_WIDTH}x$SCREEN_HEIGHT" ]] \
        || fail "the window is not full screen: $view"
    ((focused)) || fail "the window does not have the keyboard: $view"
    # Docks and task bars find the menu entry of a Wayland window by its app_id.
    [[ -f "$folder/share/applications/$app_id.desktop" ]] \
        || fail "the window's app_id $app_id names no desktop entry of the folder"
    expect_scaled_board "$s"
    expect_wayland_client "$old_pid" "$folder"

    # Hover and click on the second cover of the first row; the pointer's own arrow
    # lies right of and below its tip, so the cover's other corners are read.
    local cx=$((SLOT_XS[1] + CARD / 2)) cy=$((SLOT_YS[0] + CARD / 2))
    local left=$((SLOT_XS[1] * s)) top=$((SLOT_YS[0] * s)) last=$((CARD * s - 1))
    pointer move "$cx" "$cy"
    wait_for_device_colour "$left,$top" "$HOVER_ORANGE" "the cover under the pointer"
    expect_device_colours "$HOVER_ORANGE" "the cover under the pointer" "$((left + last)),$top" "$left,$((top + last))"
    expect_device_colours "$COVER_GREY" "the cover beside it" "$((SLOT_XS[2] * s)),$top"
    pointer click
    # A photograph holds thousands of colours; a cover one, and the pointer's arrow on
    # it about a hundred more.
    face_shows() { shoot && (($(python3 "$screen_py" colours "$scratch/screen.ppm" "$left" "$top" "$((last + 1))" "$((last + 1))") > 1000)); }
    wait_until 10 face_shows || fail "the clicked cover still hides its face"
    expect_silent_terminal

    # "Schwer" by keyboard: the focus starts on "Neues Spiel", Tab moves it to the slider.
    keys Tab End

    # The Info box over the middle of the screen; Enter closes it.
    pointer move "${INFO_AT[@]}"
    pointer click
    wait_for_view "$old_pid" Tovrik
    read -r _ _ _ x y width height _ _ <<<"$view"
    ((${x#-} + width / 2 - SCREEN_WIDTH / 2 <= 2 && SCREEN_WIDTH / 2 - x - width / 2 <= 2)) \
        || fail "the Info box is not centred across the screen: $view"
    ((y + height / 2 - SCREEN_HEIGHT / 2 <= 40 && SCREEN_HEIGHT / 2 - y - height / 2 <= 40)) \
        || fail "the Info box is not centred down the screen: $view"
    # The box keeps the player out of the window, and keeps the keyboard: a click on a
    # cover lifts nothing, and Enter still reaches the box.
    local below_x=$((SLOT_XS[0] * s)) below_y=$((SLOT_YS[3] * s))
    pointer move $((SLOT_XS[0] + CARD / 2)) $((SLOT_YS[3] + CARD / 2))
    pointer click
    keys Return
    box_closed() { ! view_of "$old_pid" Tovrik; }
    wait_until 10 box_closed || fail "Enter did not close the Info box: $(views)"
    shoot
    (($(python3 "$screen_py" colours "$scratch/screen.ppm" "$below_x" "$below_y" "$((last + 1))" "$((last + 1))") < 1000)) \
        || fail "a cover clicked while the Info box was open shows its face"

    # "Neues Spiel" by pointer: a new process, again a Wayland client.
    pointer move "${NEUES_SPIEL_AT[@]}"
    pointer click
    expect_exit "$old_pid" 0
    [[ "$(od -An -tx1 "$folder/difficulty.txt" | xargs)" == "31 30 30 30" ]] \
        || fail "difficulty.txt holds $(od -An -tx1 "$folder/difficulty.txt"), expected 31 30 30 30 (1000)"
    local new_pid
    new_game_view() { new_pid=$(views | awk -v old="$old_pid" '$1 != old && $9 == "Form1" { print $1 }' | head -n 1); [[ -n "$new_pid" ]]; }
    wait_until 15 new_game_view || fail "no window of a new game within 15s: $(views)"
    [[ "$(readlink "/proc/$new_pid/exe")" == "$folder/$EXECUTABLE" ]] || fail "the new window is not the folder's game"
    expect_wayland_client "$new_pid" "$folder"
    expect_scaled_board "$s"

    # The new game is no child of this script: it is ended through its window.
    if ((s == 1)); then
        pointer move "${BEENDEN_AT[@]}"
        pointer click
        what="Beenden"
    else
        keys Tab
        wtype -s 300 -M alt -k F4 -m alt 2>>"$scratch/keyboard.log" || fail "wtype could not type Alt+F4"
        what="Alt+F4"
    fi
    wait_until 10 process_has_ended "$new_pid" || fail "the new game still runs 10s after $what"
}

# The "Beenden" button's text, inside its frame, in logical pixels.
readonly BEENDEN_TEXT=(1139 315 74 16)

# figures_of FILE SCALE ENLARGE: "energy detail" of the button's text in a screenshot
# taken at SCALE, enlarged ENLARGE times.
figures_of() {
    local x=${BEENDEN_TEXT[0]} y=${BEENDEN_TEXT[1]} w=${BEENDEN_TEXT[2]} h=${BEENDEN_TEXT[3]}
    python3 "$screen_py" sharpness "$1" $((x * $2)) $((y * $2)) $((w * $2)) $((h * $2)) "$3"
}

# end_through_beenden PID: a click on "Beenden" ends PID with exit code 0.
end_through_beenden() {
    pointer move "${BEENDEN_AT[@]}"
    pointer click
    expect_exit "$1" 0
}

sharp() {
    local s=2 native xwayland reference
    start_compositor "$s"
    start_player_game "$folder" WAYLAND_DISPLAY="$WAYLAND_DISPLAY" DISPLAY="$xwayland_display" XDG_SESSION_TYPE=wayland
    wait_for_view "$game_pid" Form1
    expect_scaled_board "$s"
    native=$(figures_of "$scratch/screen.ppm" "$s" 1)
    end_through_beenden "$game_pid"

    # The same folder through XWayland, which draws at scale 1 for sway to enlarge.
    start_player_game "$folder" DISPLAY="$xwayland_display" XDG_SESSION_TYPE=x11
    wait_for_view "$game_pid" Form1
    expect_scaled_board "$s"
    xwayland=$(figures_of "$scratch/screen.ppm" "$s" 1)
    end_through_beenden "$game_pid"

    # On an X11 display at scale 1, enlarged twice: the sharpness a player expects.
    start_display
    start_player_game "$folder" DISPLAY="$DISPLAY"
    wait_for_window Form1
    wait_for_first_frame
    import -window root -depth 8 "ppm:$scratch/x11.ppm" || fail "cannot read the X11 screen"
    reference=$(figures_of "$scratch/x11.ppm" 1 "$s")
    xdotool mousemove "${BEENDEN_AT[@]}" click 1
    expect_exit "$game_pid" 0

    echo "The \"Beenden\" text at scale 2, edge energy and fine detail: native Wayland $native," \
        "XWayland $xwayland, X11 at scale 1 enlarged $reference"
    read -r native_energy native_detail <<<"$native"
    read -r _ xwayland_detail <<<"$xwayland"
    read -r reference_energy _ <<<"$reference"
    # As crisp as the X11 text, edge for edge, and finer than what sway enlarges.
    python3 -c "import sys; sys.exit(not $native_energy >= 0.8 * $reference_energy)" \
        || fail "the native text's edges ($native_energy) are softer than the X11 text's ($reference_energy)"
    # Text drawn at twice the resolution differs from its 2 x 2 blocks' mean by about
    # 13 grey levels; a picture enlarged from scale 1 by 0.
    python3 -c "import sys; sys.exit(not $native_detail >= $xwayland_detail + 5)" \
        || fail "the native text holds no finer detail ($native_detail) than XWayland's ($xwayland_detail)"
}

# falls_back_to_x11 LINES [VARIABLE=VALUE...]: on an X11 display, with the variables
# given, the game shows its X11 window through the folder's plugin and writes at most
# LINES lines on the terminal; "Beenden" ends it with 0.
falls_back_to_x11() {
    local lines=$1
    shift
    start_display
    start_player_game "$folder" DISPLAY="$DISPLAY" "$@"
    wait_for_window Form1
    expect_full_screen_board "$window"
    grep -qF "$folder/plugins/platforms/libqxcb.so" "/proc/$game_pid/maps" \
        || fail "the game does not draw through the folder's X11 plugin"
    # Docks match an X11 window to its menu entry by the class of its WM_CLASS.
    local class wanted
    class=$(xprop -id "$window" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p')
    wanted=$(sed -n 's/^StartupWMClass=//p' "$folder/share/applications/io.github.tovrik.Tovrik.desktop")
    [[ -n "$class" && "$class" == "$wanted" ]] \
        || fail "the window's class \"$class\" is not the menu entry's StartupWMClass \"$wanted\""
    xdotool mousemove "${BEENDEN_AT[@]}" click 1
    expect_exit "$game_pid" 0
    (($(wc -l <"$scratch/game.log") <= lines)) \
        || fail "the game wrote more than $lines line(s) on the terminal: $(<"$scratch/game.log")"
}

# The Wayland client library made unreadable, as on a system that lacks it.
hide_wayland_library() {
    local library
    library=$(realpath /usr/lib/x86_64-linux-gnu/libwayland-client.so.0) || fail "no libwayland-client here to hide"
    mount --bind /dev/null "$library"
}

unpack_folder
hide_system_qt
case $row in
    native_1) native 1 ;;
    native_2) native 2 ;;
    sharp_2) sharp ;;
    dead_wayland) falls_back_to_x11 0 WAYLAND_DISPLAY=wayland-gone XDG_SESSION_TYPE=wayland ;;
    stale_wayland_socket)
        # What a compositor that died leaves behind: the socket, with nobody listening.
        mkdir -m 700 /tmp/session
        python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' /tmp/session/wayland-0
        falls_back_to_x11 0 XDG_RUNTIME_DIR=/tmp/session XDG_SESSION_TYPE=wayland
        ;;
    no_wayland_library)
        # A compositor that answers, which the game cannot speak to; sway has its copy.
        start_compositor 1
        hide_wayland_library
        falls_back_to_x11 1 WAYLAND_DISPLAY="$WAYLAND_DISPLAY" XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" XDG_SESSION_TYPE=wayland
        ;;
    x11_session) falls_back_to_x11 0 XDG_SESSION_TYPE=x11 ;;
    *) fail "unknown row $row" ;;
esac
