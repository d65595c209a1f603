#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Tovrik developers
# SPDX-License-Identifier: GPL-3.0-or-later

# portable_debian.sh ARCHIVE bookworm|trixie
# The portable folder runs in a minimal Debian that has only what a desktop has
# (tools/debian-root.sh): Debian 12 without any Qt, Debian 13 with its own, newer Qt.
# Unpacked into a path with a space and an umlaut and started there as a player (not
# root) on a private X display: the full-screen board of sixteen grey covers; "Schwer"
# and "Neues Spiel" write 1000 and the same program starts again; renamed, put into
# the menu by its add-to-menu.sh and started from the menu entry and from a link on
# the desktop, "Beenden" ends it with exit code 0. Every Qt library and plugin in each
# process is the folder's own. Without its qt.conf or one of its libraries it shows
# no window, ends, and says on the terminal what is missing.
archive=$1 release=$2
test_name="portable-$release"
project=$(cd "$(dirname "$0")/../.." && pwd)
if [[ $(id -u) -ne 0 ]]; then
    echo "SKIP: debootstrap and chroot need root"
    exit 77
fi
root=$("$project/tools/debian-root.sh" "$release") || { echo "FAIL: no Debian $release root" >&2; exit 1; }
# The scratch folder lies inside the Debian root, where the game sees it.
export TMPDIR="$root/tmp"
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
# shellcheck source=menu_lib.sh
source "$(dirname "$0")/menu_lib.sh"
readonly PLAYER=1000:1000

# The path of a file of the root as the game inside it sees it.
in_root() { printf '%s' "${1#"$root"}"; }

# start_in_root EXECUTABLE: started as the player in the Debian root, with a private
# view of /proc, /dev and the X socket that ends with its last process; only the
# display and the player's folders come from outside. Sets game_pid.
start_in_root() {
    # shellcheck disable=SC2016 # expanded by the shell inside the namespace
    start_game unshare --mount --propagation private -- bash -c '
        root=$1 runtime=$2 display=$3
        shift 3
        mount -t proc proc "$root/proc" && mount --rbind /dev "$root/dev" &&
            mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix" || exit 125
        exec chroot --userspec='"$PLAYER"' "$root" /usr/bin/env -i PATH=/usr/bin:/bin HOME=/tmp \
            LANG=C.UTF-8 DISPLAY="$display" XDG_RUNTIME_DIR="$runtime" QT_QPA_PLATFORM=xcb "$@"' \
        bash "$root" "$(in_root "$XDG_RUNTIME_DIR")" "$DISPLAY" "$(in_root "$1")"
}

# expect_only_folder_qt PID FOLDER: every Qt library and plugin mapped into the
# process lies in FOLDER.
expect_only_folder_qt() {
    local mapped foreign
    # The path is all that follows the fifth field, blanks included.
    mapped=$(awk '{ path = $0; sub(/^([^ ]+ +){5}/, "", path) } path ~ /libQt6|\/plugins\/|libicu/ { print path }' \
        "/proc/$1/maps" | sort -u)
    [[ "$mapped" == *"$2/lib/libQt6Core.so.6"* && "$mapped" == *"$2/plugins/platforms/libqxcb.so"* ]] \
        || fail "process $1 maps not the folder's Qt: $mapped"
    foreign=$(grep -vF "$2/" <<<"$mapped" || true)
    [[ -z "$foreign" ]] || fail "process $1 maps Qt files from outside the folder: $foreign"
}

# expect_refusal PID TEXT: the game PID ends within ten seconds, with a code other
# than 0 and without a window, and says TEXT on the terminal.
expect_refusal() {
    local status=0 kept remaining=()
    wait_until 10 process_has_ended "$1" || fail "the game still runs 10 s after a start that cannot work"
    wait "$1" || status=$?
    for kept in "${started_pids[@]}"; do [[ "$kept" == "$1" ]] || remaining+=("$kept"); done
    started_pids=(${remaining[@]+"${remaining[@]}"})
    ((status != 0)) || fail "the game ended with exit code 0 although it could not start"
    [[ -z "$(window_titled Form1)" ]] || fail "the game showed its window although it could not start"
    grep -qF "$2" "$scratch/game.log" || fail "the terminal does not say \"$2\": $(<"$scratch/game.log")"
}

mkdir -p "$root/tmp/.X11-unix"
if [[ $release == trixie ]]; then
    # Otherwise the test would prove nothing about a newer Qt beside the folder's.
    [[ -e "$root/usr/lib/x86_64-linux-gnu/libQt6Core.so.6" && -d "$root/usr/lib/x86_64-linux-gnu/qt6/plugins/platforms" ]] \
        || fail "the Debian $release root has no Qt of its own"
else
    [[ -z "$(find "$root/usr/lib" -name 'libQt6*' -print -quit)" ]] || fail "the Debian $release root has a Qt"
fi

unpacked="$scratch/Meine Spiele/Gedächtnis"
mkdir -p "$unpacked"
tar -xzf "$archive" -C "$unpacked" || fail "the archive does not unpack"
folders=("$unpacked"/*)
if ((${#folders[@]} != 1)) || [[ ! -d "${folders[0]}" ]]; then
    fail "the archive does not hold exactly one folder"
fi
folder=${folders[0]}
expect_portable_folder "$folder"

start_display
chown -R "$PLAYER" "$scratch"

start_in_root "$folder/$EXECUTABLE"
old_pid=$game_pid
wait_for_window Form1
expect_full_screen_board "$window"
expect_only_folder_qt "$old_pid" "$folder"

new_game_at_schwer "$old_pid" "$window"
stored=$(od -An -tx1 "$folder/difficulty.txt" | xargs)
[[ "$stored" == "31 30 30 30" ]] || fail "difficulty.txt holds the bytes $stored, expected 31 30 30 30 (1000)"
expect_new_game "$old_pid" "$folder/$EXECUTABLE"
expect_only_folder_qt "$new_pid" "$folder"
xdotool mousemove "${BEENDEN_AT[@]}" click 1
wait_until 10 process_has_ended "$new_pid" || fail "the new game still runs 10 s after Beenden"

# The player renames the folder, puts it into the menu with its own script and starts
# it from there, then from a link on the desktop.
renamed="$unpacked/Tovrik für später"
mv "$folder" "$renamed"
mkdir "$scratch/home"
chown "$PLAYER" "$scratch/home"
chroot --userspec="$PLAYER" "$root" /usr/bin/env -i PATH=/usr/bin:/bin HOME="$(in_root "$scratch/home")" \
    "$(in_root "$renamed")/add-to-menu.sh" >"$scratch/add-to-menu.log" 2>&1 || fail "add-to-menu.sh failed"
desktop_exec_argv "$scratch/home/.local/share/applications/io.github.tovrik.Tovrik.desktop"
[[ ${#exec_argv[@]} == 1 && "${exec_argv[0]}" == "$(in_root "$renamed")/$EXECUTABLE" ]] \
    || fail "the menu entry starts \"${exec_argv[*]}\", expected \"$(in_root "$renamed")/$EXECUTABLE\""
start_in_root "$root${exec_argv[0]}"
wait_for_window Form1
wait_for_first_frame
xdotool mousemove "${BEENDEN_AT[@]}" click 1
expect_exit "$game_pid" 0

mkdir "$scratch/Schreibtisch"
ln -s "$(in_root "$renamed")/$EXECUTABLE" "$scratch/Schreibtisch/Tovrik"
chown -h "$PLAYER" "$scratch/Schreibtisch" "$scratch/Schreibtisch/Tovrik"
start_in_root "$scratch/Schreibtisch/Tovrik"
wait_for_window Form1
wait_for_first_frame
expect_only_folder_qt "$game_pid" "$renamed"
xdotool mousemove "${BEENDEN_AT[@]}" click 1
expect_exit "$game_pid" 0

# Parts of the folder deleted: Qt finds no plugin it can load, or the loader no library.
mv "$renamed/qt.conf" "$scratch/qt.conf"
: >"$scratch/game.log"
start_in_root "$renamed/$EXECUTABLE"
expect_refusal "$game_pid" 'Could not find the Qt platform plugin "xcb"'
mv "$scratch/qt.conf" "$renamed/qt.conf"
mv "$renamed/lib/libQt6Widgets.so.6" "$scratch/"
: >"$scratch/game.log"
start_in_root "$renamed/$EXECUTABLE"
expect_refusal "$game_pid" "libQt6Widgets.so.6"
