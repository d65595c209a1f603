#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Tovrik developers
# SPDX-License-Identifier: GPL-3.0-or-later

# installer.sh CMAKE BUILD_DIR VERSION NOTICES_CHECK...
# The Windows installer, under Wine in a fresh prefix of its own: installed silently
# without elevation, the game lies in the user's own program folder with
# difficulty.txt "5000", every notice, a Start-menu shortcut and an uninstall entry;
# it starts to its board, and "Schwer" then "Neues Spiel" writes 1000 there and
# starts it anew. Installing again keeps the 1000; the silent uninstaller leaves
# no folder, no shortcut and no entry. NOTICES_CHECK is the command that checks a
# licence folder, which is appended.
cmake=$1 build=$2 version=$3
shift 3
notices_check=("$@")
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
under_wine || fail "the installer is tested under Wine only"

"$cmake" --build "$build" --target setup >"$scratch/setup-build.log" 2>&1 || fail "the installer does not build"
setup="$build/Tovrik-$version-windows-x86_64-setup.exe"
[[ -s "$setup" ]] || fail "no installer at $setup"

start_display
# A prefix of this test's own, as on a new machine; Wine makes no Linux menu entries.
export WINEPREFIX="$scratch/wine" WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
wineboot -i >"$scratch/wineboot.log" 2>&1 || fail "wineboot could not make a prefix"

unix_path() { winepath -u "$1" 2>/dev/null; }
windows_variable() { wine cmd /c echo "%$1%" 2>/dev/null | tr -d '\r'; }
local_app_data=$(windows_variable LOCALAPPDATA) app_data=$(windows_variable APPDATA)
folder=$(realpath -m -- "$(unix_path "$local_app_data\\Programs\\Tovrik")")
shortcut=$(unix_path "$app_data\\Microsoft\\Windows\\Start Menu\\Programs\\Tovrik.lnk")
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tovrik'

install_silently() {
    wine "$setup" /S >>"$scratch/setup.log" 2>&1 || fail "the installer ended with exit code $?"
    wineserver -w
}

# registry_value NAME: the data of NAME in the uninstall entry.
registry_value() {
    wine reg query "$uninstall_key" /v "$1" 2>/dev/null | tr -d '\r' \
        | sed -n "s/^ *$1 *REG_[A-Z_]* *//p"
}

expect_value() {
    local seen
    seen=$(registry_value "$1")
    [[ "$seen" == "$2" ]] || fail "the uninstall entry's $1 is \"$seen\", expected \"$2\""
}

install_silently
for file in Tovrik.exe difficulty.txt Uninstall.exe LICENSES/README; do
    [[ -s "$folder/$file" ]] || fail "$file is missing from $folder"
done
[[ "$(od -An -tx1 "$folder/difficulty.txt" | xargs)" == "35 30 30 30" ]] \
    || fail "a fresh install's difficulty.txt holds $(od -An -tx1 "$folder/difficulty.txt" | xargs), not 5000"
"${notices_check[@]}" "$folder/LICENSES" >"$scratch/notices.log" 2>&1 \
    || fail "the installed LICENSES folder lacks notices: $(<"$scratch/notices.log")"

[[ -s "$shortcut" ]] || fail "no Start-menu shortcut at $shortcut"
windows_folder="$local_app_data\\Programs\\Tovrik"
# A shell link names its target's path in the system's code page.
grep -aqF "$windows_folder\\Tovrik.exe" "$shortcut" || fail "the shortcut does not lead to $windows_folder\\Tovrik.exe"

expect_value DisplayName Tovrik
expect_value DisplayVersion "$version"
expect_value Publisher "The Tovrik developers"
expect_value DisplayIcon "$windows_folder\\Tovrik.exe,0"
expect_value InstallLocation "$windows_folder"
expect_value UninstallString "\"$windows_folder\\Uninstall.exe\""
size=$(registry_value EstimatedSize)
(( size > 1024 )) || fail "the uninstall entry gives the size as \"$size\" KiB"

# The installed game plays where it was put, and its folder takes the new choice.
start_game "$folder/Tovrik.exe"
old_pid=$game_pid
wait_for_window Form1
expect_full_screen_board "$window"
new_game_at_schwer "$old_pid" "$window"
[[ "$(od -An -tx1 "$folder/difficulty.txt" | xargs)" == "31 30 30 30" ]] \
    || fail "after \"Neues Spiel\" difficulty.txt holds $(od -An -tx1 "$folder/difficulty.txt" | xargs), not 1000"
expect_new_game "$old_pid" "$folder/Tovrik.exe"
xdotool mousemove "${BEENDEN_AT[@]}" click 1
wait_until 10 process_has_ended "$new_pid" || fail "the new game did not end on \"Beenden\""
wineserver -w

# An update over the installed game keeps the player's choice.
install_silently
[[ "$(od -An -tx1 "$folder/difficulty.txt" | xargs)" == "31 30 30 30" ]] \
    || fail "installing again changed difficulty.txt to $(od -An -tx1 "$folder/difficulty.txt" | xargs)"
expect_value DisplayVersion "$version"

wine "$folder/Uninstall.exe" /S >>"$scratch/setup.log" 2>&1 || fail "the uninstaller ended with exit code $?"
# The uninstaller runs on from a copy of itself, which Wine's server waits for.
wineserver -w
[[ ! -e "$folder" ]] || fail "the uninstaller left $folder: $(find "$folder" | head -5 | xargs)"
[[ ! -e "$shortcut" ]] || fail "the uninstaller left the shortcut"
if wine reg query "$uninstall_key" >/dev/null 2>&1; then fail "the uninstaller left the uninstall entry"; fi
