#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Tovrik developers
# SPDX-License-Identifier: GPL-3.0-or-later

# installer.sh ROW CMAKE BUILD_DIR VERSION INSTALLER_SCRIPT MAKENSIS... -- NOTICES_CHECK...
# The Windows installer, under Wine in a fresh prefix of its own, one row of cases:
#   fresh_user, non_latin_profile  for the prefix's user, or one named "Дмитрий":
#       installed silently without elevation, the game lies in the user's own
#       program folder with difficulty.txt "5000", every notice, a
#       Start-menu shortcut and an uninstall entry; it starts to its board, and
#       "Schwer" then "Neues Spiel" writes 1000 there and starts it anew. Installing
#       again keeps the 1000; the silent uninstaller leaves no folder, no shortcut
#       and no entry.
#   update_while_running  an update over a running game changes nothing and says so
#       in its exit code; once the game has ended it updates.
#   uninstall_while_running  the same for the uninstaller.
#   asked_while_running   the player, installing through the pages while the game
#       runs, gets a box and no change, ends the game, chooses "Wiederholen" (the
#       box's first button) and gets the update, which the last page starts. Wine's
#       message box copies no text, so what it says is not read here.
#   second_folder         installed into another folder, the installation moves
#       there with the player's difficulty.txt; into a third folder that holds one
#       already, that one stays and the earlier one stays where it was.
#   older_over_newer      an older version does not replace a newer one silently
#       but with /DOWNGRADE.
# Other versions are made from the same installer script and the same folder, with a
# mark appended to their Tovrik.exe so that the folder shows whose program it holds:
# MAKENSIS is the command that makes an installer, given its version, folder and
# file. NOTICES_CHECK is the command that checks a licence folder, which is appended.
row=$1 cmake=$2 build=$3 version=$4 installer_script=$5
shift 5
makensis=()
while (($# > 0)) && [[ "$1" != -- ]]; do
    makensis+=("$1")
    shift
done
shift
notices_check=("$@")
test_name="installer-$row"
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
under_wine || fail "the installer is tested under Wine only"

# The exit codes docs/packaging.md gives for the installer and the uninstaller.
readonly EXIT_GAME_RUNNING=3 EXIT_NEWER_INSTALLED=4

"$cmake" --build "$build" --target setup >"$scratch/setup-build.log" 2>&1 || fail "the installer does not build"
setup="$build/Tovrik-$version-windows-x86_64-setup.exe"
program="$build/setup-stage/Tovrik.exe"
[[ -s "$setup" ]] || fail "no installer at $setup"

start_display
if [[ "$row" == non_latin_profile ]]; then
    # Wine names the profile after the user; the Linux side must hold the name in UTF-8.
    export USER=Дмитрий LC_ALL=C.UTF-8
fi
# A prefix of this test's own, as on a new machine; Wine makes no Linux menu entries.
export WINEPREFIX="$scratch/wine" WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
wineboot -i >"$scratch/wineboot.log" 2>&1 || fail "wineboot could not make a prefix"

unix_path() { realpath -m -- "$(winepath -u "$1" 2>/dev/null)"; }

# read_key KEY: the string and number values of the registry KEY, one NAME=DATA a
# line, in key (empty when there is no such key). Read through regedit's UTF-16
# export, since Wine's console writes names outside its code page as "?".
read_key() {
    rm -f "$scratch/key.reg"
    key=""
    wine regedit /E "$scratch/key.reg" "$1" >/dev/null 2>&1 || true
    [[ -s "$scratch/key.reg" ]] || return 0
    key=$(iconv -f UTF-16 -t UTF-8 "$scratch/key.reg" | tr -d '\r' | sed -n \
        -e 's/^"\([^"]*\)"="\(.*\)"$/\1=\2/p' -e 's/^"\([^"]*\)"=dword:\([0-9a-f]*\)$/\1=0x\2/p' \
        | sed -e 's/\\\\/\\/g' -e 's/\\"/"/g')
}

# value_of NAME: its data in the key read last.
value_of() { sed -n "s/^$1=//p" <<<"$key"; }

read_key 'HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders'
default_folder="$(value_of 'Local AppData')\\Programs\\Tovrik"
if [[ "$row" == non_latin_profile && "$default_folder" != *"\\$USER\\"* ]]; then
    fail "the profile folder $default_folder is not named after the user"
fi
folder=$(unix_path "$default_folder")
shortcut=$(unix_path "$(value_of Programs)\\Tovrik.lnk")
uninstall_key='HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tovrik'

# run_setup INSTALLER [ARGUMENT...]: status holds its exit code.
run_setup() {
    status=0
    wine "$@" >>"$scratch/setup.log" 2>&1 || status=$?
}

# expect_status CODE WHAT
expect_status() {
    [[ "$status" == "$1" ]] || fail "$2 ended with exit code $status, expected $1"
}

# install_silently INSTALLER [ARGUMENT...]
install_silently() {
    run_setup "$1" /S "${@:2}"
    expect_status 0 "the installer"
}

# other_version VERSION: an installer of VERSION in other_setup, and the Tovrik.exe it
# installs in other_program.
other_version() {
    local stage="$scratch/stage-$1"
    cp -r "$build/setup-stage" "$stage"
    printf 'Tovrik %s, made by the installer test' "$1" >>"$stage/Tovrik.exe"
    other_setup="$scratch/Tovrik-$1-setup.exe" other_program="$stage/Tovrik.exe"
    "${makensis[@]}" "-DVERSION=$1" "-DSTAGE=$stage" "-DOUTFILE=$other_setup" "$installer_script" \
        >"$scratch/makensis.log" 2>&1 || fail "no installer of version $1: $(<"$scratch/makensis.log")"
}

# expect_value NAME DATA: in the uninstall entry read last.
expect_value() {
    local seen
    seen=$(value_of "$1")
    [[ "$seen" == "$2" ]] || fail "the uninstall entry's $1 is \"$seen\", expected \"$2\""
}

hex() { od -An -v -tx1 | tr -d ' \n'; }

# The shortcut names PATH in UTF-16, as it does whatever the path holds.
shortcut_leads_to() {
    [[ "$(hex <"$shortcut")" == *"$(printf '%s' "$1" | iconv -t UTF-16LE | hex)"* ]]
}

difficulty_in() { od -An -tx1 "$1/difficulty.txt" | xargs; }

# expect_installation VERSION FOLDER PROGRAM: FOLDER (as Windows writes it) holds the
# installed PROGRAM, and the entry and the shortcut lead there and give VERSION.
expect_installation() {
    local where file
    where=$(unix_path "$2")
    for file in Tovrik.exe difficulty.txt Uninstall.exe LICENSES/README; do
        [[ -s "$where/$file" ]] || fail "$file is missing from $where"
    done
    cmp -s "$where/Tovrik.exe" "$3" || fail "the Tovrik.exe in $where is not the one of version $1"
    read_key "$uninstall_key"
    expect_value DisplayVersion "$1"
    expect_value InstallLocation "$2"
    expect_value DisplayIcon "$2\\Tovrik.exe,0"
    expect_value UninstallString "\"$2\\Uninstall.exe\""
    [[ -s "$shortcut" ]] || fail "no Start-menu shortcut at $shortcut"
    shortcut_leads_to "$2\\Tovrik.exe" || fail "the shortcut does not lead to $2\\Tovrik.exe"
}

# entry_gives_version VERSION
entry_gives_version() {
    read_key "$uninstall_key"
    [[ "$(value_of DisplayVersion)" == "$1" ]]
}

expect_no_installation() {
    [[ ! -e "$shortcut" ]] || fail "the shortcut is left"
    read_key "$uninstall_key"
    [[ -z "$key" ]] || fail "the uninstall entry is left: $key"
}

# start_installed_game: the installed game runs with its window open (game holds its id).
start_installed_game() {
    start_game "$folder/Tovrik.exe"
    game=$game_pid
    wait_for_window Form1
}

end_game() {
    xdotool mousemove "${BEENDEN_AT[@]}" click 1
    expect_exit "$game" 0
    wineserver -w
}

# keep_uninstaller FOLDER: a copy of FOLDER's uninstaller, outside it, in uninstaller.
keep_uninstaller() {
    uninstaller="$scratch/uninstaller-$RANDOM.exe"
    cp "$(unix_path "$1")/Uninstall.exe" "$uninstaller"
}

# run_uninstaller FOLDER: the uninstaller of FOLDER, run silently from a copy as its
# own stub runs it, but waited for: status holds its exit code.
run_uninstaller() {
    keep_uninstaller "$1"
    run_kept_uninstaller "$1"
}

# run_kept_uninstaller FOLDER: the uninstaller kept last, run for FOLDER.
run_kept_uninstaller() {
    run_setup "$uninstaller" /S "_?=$1"
}

# The installer's window and its boxes bear its caption.
box_title="Installation von Tovrik $version"
installer_windows() {
    xdotool search --onlyvisible --name "^${box_title//./\\.}" 2>/dev/null | wc -l
}
installer_is_shown() { (($(installer_windows) > 0)); }

# The pointer goes to the middle of the installer's smallest window: the box, if
# one is open.
pointer_over_installer() {
    # shellcheck disable=SC2034 # getwindowgeometry sets all of them
    local X Y WIDTH HEIGHT SCREEN WINDOW id smallest="" at=""
    for id in $(xdotool search --onlyvisible --name "^${box_title//./\\.}"); do
        eval "$(xdotool getwindowgeometry --shell "$id")"
        if [[ -z "$smallest" ]] || ((WIDTH * HEIGHT < smallest)); then
            smallest=$((WIDTH * HEIGHT)) at="$((X + WIDTH / 2)) $((Y + HEIGHT / 2))"
        fi
    done
    [[ -n "$at" ]] || fail "the installer shows no window"
    # shellcheck disable=SC2086 # two numbers
    xdotool mousemove $at
}

# Return takes the installer through its pages to "Installieren", and on the box
# means "Wiederholen", which shows the box again while the game runs.
box_is_shown_after_return() {
    xdotool key Return
    (($(installer_windows) == 2))
}

case $row in
fresh_user | non_latin_profile)
    install_silently "$setup"
    expect_installation "$version" "$default_folder" "$program"
    [[ "$(difficulty_in "$folder")" == "35 30 30 30" ]] \
        || fail "a fresh install's difficulty.txt holds $(difficulty_in "$folder"), not 5000"
    "${notices_check[@]}" "$folder/LICENSES" >"$scratch/notices.log" 2>&1 \
        || fail "the installed LICENSES folder lacks notices: $(<"$scratch/notices.log")"
    expect_value DisplayName Tovrik
    expect_value Publisher "The Tovrik developers"
    size=$(value_of EstimatedSize)
    ((size > 1024)) || fail "the uninstall entry gives the size as \"$size\" KiB"

    # The installed game plays where it was put, and its folder takes the new choice.
    start_game "$folder/Tovrik.exe"
    old_pid=$game_pid
    wait_for_window Form1
    expect_full_screen_board "$window"
    new_game_at_schwer "$old_pid" "$window"
    [[ "$(difficulty_in "$folder")" == "31 30 30 30" ]] \
        || fail "after \"Neues Spiel\" difficulty.txt holds $(difficulty_in "$folder"), not 1000"
    expect_new_game "$old_pid" "$folder/Tovrik.exe"
    xdotool mousemove "${BEENDEN_AT[@]}" click 1
    wait_until 10 process_has_ended "$new_pid" || fail "the new game did not end on \"Beenden\""
    wineserver -w

    # An update over the installed game keeps the player's choice.
    install_silently "$setup"
    [[ "$(difficulty_in "$folder")" == "31 30 30 30" ]] \
        || fail "installing again changed difficulty.txt to $(difficulty_in "$folder")"
    read_key "$uninstall_key"
    expect_value DisplayVersion "$version"

    # As the Settings app runs it: the stub hands over to a copy of itself, which
    # Wine's server waits for.
    wine "$folder/Uninstall.exe" /S >>"$scratch/setup.log" 2>&1 || fail "the uninstaller ended with exit code $?"
    wineserver -w
    [[ ! -e "$folder" ]] || fail "the uninstaller left $folder: $(find "$folder" | head -5 | xargs)"
    expect_no_installation
    ;;
update_while_running)
    other_version 0.0.1
    install_silently "$other_setup"
    start_installed_game
    run_setup "$setup" /S
    expect_status "$EXIT_GAME_RUNNING" "an update while the game runs"
    expect_installation 0.0.1 "$default_folder" "$other_program"
    end_game
    install_silently "$setup"
    expect_installation "$version" "$default_folder" "$program"
    ;;
uninstall_while_running)
    install_silently "$setup"
    start_installed_game
    run_uninstaller "$default_folder"
    expect_status "$EXIT_GAME_RUNNING" "the uninstaller while the game runs"
    expect_installation "$version" "$default_folder" "$program"
    end_game
    run_uninstaller "$default_folder"
    expect_status 0 "the uninstaller"
    [[ ! -e "$folder" ]] || fail "the uninstaller left $folder: $(find "$folder" | head -5 | xargs)"
    expect_no_installation
    ;;
asked_while_running)
    other_version 0.0.1
    install_silently "$other_setup"
    start_installed_game
    (cd / && exec wine "$setup") >>"$scratch/setup.log" 2>&1 &
    setup_pid=$!
    started_pids+=("$setup_pid")
    wait_until 15 installer_is_shown || fail "no installer window within 15s"
    # Without a window manager Wine gives the keys to the window under the pointer,
    # which must be the installer's and its box's, not the game's beneath.
    pointer_over_installer
    wait_until 15 box_is_shown_after_return || fail "the installer showed no box while the game runs"
    expect_installation 0.0.1 "$default_folder" "$other_program"

    xdotool mousemove "${BEENDEN_AT[@]}" click 1
    expect_exit "$game" 0
    pointer_over_installer
    xdotool key Return
    wait_until 30 entry_gives_version "$version" || fail "no update after \"Wiederholen\""
    expect_installation "$version" "$default_folder" "$program"
    # The last page's "Fertigstellen" starts the updated game; Return reaches it once
    # the page is there.
    for attempt in 1 2 3; do
        xdotool key Return
        if wait_until 5 new_game_is_shown "$game"; then break; fi
        ((attempt < 3)) || fail "the last page started no game"
    done
    expect_exit "$setup_pid" 0
    ;;
second_folder)
    install_silently "$setup"
    printf 1000 >"$folder/difficulty.txt"
    keep_uninstaller "$default_folder"
    second='C:\Spiele\Zweit'
    # /D= comes last and unquoted, whatever the path holds.
    install_silently "$setup" "/D=$second"
    expect_installation "$version" "$second" "$program"
    [[ "$(difficulty_in "$(unix_path "$second")")" == "31 30 30 30" ]] \
        || fail "the moved installation's difficulty.txt holds $(difficulty_in "$(unix_path "$second")"), not 1000"
    [[ ! -e "$folder" ]] || fail "the earlier installation is left: $(find "$folder" | head -5 | xargs)"
    # An uninstaller of the earlier folder, run after all, leaves the installation be.
    run_kept_uninstaller "$default_folder"
    expect_status 0 "the earlier folder's uninstaller"
    expect_installation "$version" "$second" "$program"

    # A folder with a difficulty.txt of its own keeps it; the earlier one stays too.
    third='C:\Spiele\Dritt'
    mkdir -p "$(unix_path "$third")"
    printf 2500 >"$(unix_path "$third")/difficulty.txt"
    install_silently "$setup" "/D=$third"
    expect_installation "$version" "$third" "$program"
    [[ "$(difficulty_in "$(unix_path "$third")")" == "32 35 30 30" ]] \
        || fail "installing into a folder changed its difficulty.txt to $(difficulty_in "$(unix_path "$third")")"
    left=$(cd "$(unix_path "$second")" && find . -mindepth 1 -print)
    [[ "$left" == "./difficulty.txt" && "$(difficulty_in "$(unix_path "$second")")" == "31 30 30 30" ]] \
        || fail "the earlier folder holds \"$left\", not the player's difficulty.txt alone"

    run_uninstaller "$third"
    expect_status 0 "the uninstaller"
    [[ ! -e "$(unix_path "$third")" ]] || fail "the uninstaller left $third"
    expect_no_installation
    ;;
older_over_newer)
    other_version 99.0.0
    install_silently "$other_setup"
    run_setup "$setup" /S
    expect_status "$EXIT_NEWER_INSTALLED" "an older version over a newer one"
    expect_installation 99.0.0 "$default_folder" "$other_program"
    install_silently "$setup" /DOWNGRADE
    expect_installation "$version" "$default_folder" "$program"
    ;;
*) fail "no row $row" ;;
esac
