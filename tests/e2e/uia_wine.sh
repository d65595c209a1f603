#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Tovrik developers
# SPDX-License-Identifier: GPL-3.0-or-later

# uia_wine.sh TOVRIK_EXE UIA_READER_EXE
# What a Windows screen reader finds in Tovrik.exe, read through UI Automation's
# client interface by uia_reader.exe under Debian 13's own Wine 10, in a Debian 13
# made with debootstrap (tools/debian-root.sh trixie-wine), started as a player on a
# private X display: the window; the sixteen cards as buttons "Karte N, verdeckt" in
# reading order, each at the rectangle where its cover is painted; card 6 pressed,
# then named by its animal; the game raising that sentence once as a UI Automation
# notification. What this Wine cannot do is said by its failing call and HRESULT.
exe=$1 reader=$2
test_name=uia-wine
project=$(cd "$(dirname "$0")/../.." && pwd)
if [[ $(id -u) -ne 0 ]]; then
    echo "SKIP: debootstrap and chroot need root"
    exit 77
fi
root=$("$project/tools/debian-root.sh" trixie-wine) || { echo "FAIL: no Debian trixie-wine root" >&2; exit 1; }
# The scratch folder lies inside the Debian root, where Wine sees it.
export TMPDIR="$root/tmp"
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
readonly PLAYER=1000:1000
readonly ANIMALS=(Eichhörnchen Schimpanse Elefant Fuchs Eisvogel Schildkröte Tiger Schwan)
readonly PRESSED=6

in_root() { printf '%s' "${1#"$root"}"; }

# in_wine COMMAND...: runs COMMAND as the player in the Debian root, in the scratch
# folder's Wine prefix, with a private view of /proc, /dev and the X socket that ends
# with its last process.
in_wine() {
    # shellcheck disable=SC2016 # expanded by the shell inside the namespace
    unshare --mount --propagation private -- bash -c '
        root=$1 home=$2 display=$3 debug=$4
        shift 4
        mount -t proc proc "$root/proc" && mount --rbind /dev "$root/dev" &&
            mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix" || exit 125
        exec chroot --userspec='"$PLAYER"' "$root" /usr/bin/env -i PATH=/usr/bin:/bin HOME="$home" \
            LANG=C.UTF-8 DISPLAY="$display" WINEPREFIX="$home/wine" WINEDEBUG="$debug" \
            WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d" "$@"' \
        bash "$root" "$(in_root "$scratch")" "$DISPLAY" "${WINEDEBUG_IN_ROOT:--all}" "$@"
}

# Wine's server ends the game, the reader and Wine's own processes of the prefix; its
# socket's folder in the root's /tmp is named after the prefix's device and inode.
end_platform() {
    in_wine wineserver -k 2>/dev/null || true
    if [[ -d "$scratch/wine" ]]; then
        local server
        server=$(printf 'server-%x-%x' "$(stat -c %d "$scratch/wine")" "$(stat -c %i "$scratch/wine")")
        find "$root/tmp" -mindepth 2 -maxdepth 2 -type d -path "$root/tmp/wine-*/$server" -printf '%h\0' |
            xargs -0 -r rm -rf
    fi
}

# Wine's trace of a string: what lies outside ASCII as \XXXX.
wine_debugstr() {
    local text=$1 unit
    printf '%s' "$text" | iconv -f UTF-8 -t UTF-16LE | od -An -v -tx2 -w2 | while read -r unit; do
        if ((16#$unit < 128)); then printf '%b' "\\x${unit:2:2}"; else printf '\\%s' "$unit"; fi
    done
}

mkdir -p "$root/tmp/.X11-unix"
game_folder "$exe" "$scratch/game" 5000
mv "$scratch/game/$EXECUTABLE" "$scratch/game/Tovrik.exe"
cp "$reader" "$scratch/uia_reader.exe"
start_display
chown -R "$PLAYER" "$scratch"
in_wine wineboot -i >"$scratch/wineboot.log" 2>&1 || fail "wineboot failed in the Debian root"
in_wine wine --version >"$scratch/version.txt" 2>&1
[[ $(<"$scratch/version.txt") == wine-10.* ]] || fail "the Debian root's Wine is $(<"$scratch/version.txt"), not Wine 10"

# Wine's own trace of UI Automation shows what the game hands it.
WINEDEBUG_IN_ROOT=fixme+uiautomation in_wine wine "$(in_root "$scratch/game/Tovrik.exe")" >"$scratch/game.log" 2>&1 &
started_pids+=($!)
wait_for_window Form1
expect_full_screen_board "$window"

in_wine wine "$(in_root "$scratch/uia_reader.exe")" Form1 "$PRESSED" 20 >"$scratch/reader.txt" 2>"$scratch/reader.log" &
reader_pid=$!
started_pids+=("$reader_pid")
wait_until 30 grep -q '^listening ' "$scratch/reader.txt" || fail "the reader found no card $PRESSED: $(<"$scratch/reader.txt")"
if grep -q '^failed GetCurrentPattern(Invoke) ' "$scratch/reader.txt"; then
    # The reader cannot press it; the player does, and the reader reads what it shows.
    xdotool mousemove $((SLOT_XS[1] + CARD / 2)) $((SLOT_YS[1] + CARD / 2)) click 1
fi
wait_until 30 grep -q '^done ' "$scratch/reader.txt" || fail "the reader did not finish: $(<"$scratch/reader.txt")"
read_lines() { sed -n "s/^$1 //p" "$scratch/reader.txt"; }

[[ "$(read_lines window)" == "Form1|tovrik::TForm1|Qt" ]] \
    || fail "the window reads as \"$(read_lines window)\", expected Form1|tovrik::TForm1|Qt"
expected=() number=1
for y in "${SLOT_YS[@]}"; do
    for x in "${SLOT_XS[@]}"; do
        expected+=("Karte $number, verdeckt|$x,$y,$CARD,$CARD")
        number=$((number + 1))
    done
done
mapfile -t cards < <(read_lines button | grep '^Karte ')
[[ "${cards[*]}" == "${expected[*]}" ]] \
    || fail "the cards read as: $(printf '%s; ' "${cards[@]}")expected: $(printf '%s; ' "${expected[@]}")"

turned=$(read_lines turned)
animal=${turned#"Karte $PRESSED, "}
[[ "$turned" == "Karte $PRESSED, "* && " ${ANIMALS[*]} " == *" $animal "* ]] \
    || fail "card $PRESSED read as \"$turned\" after its press, expected \"Karte $PRESSED, \" and an animal"
sentence="L\"$(wine_debugstr "$turned")\", L\"Tovrik.News\""
told=$(grep -F "UiaRaiseNotificationEvent" "$scratch/game.log" || true)
if [[ $(grep -c . <<<"$told") != 1 || "$told" != *", 4, 0, $sentence)"* ]]; then
    fail "the game raised \"$told\", expected one notification of kind 4 (other), processing 0 (important, all), \"$turned\""
fi

# The slider by its name; where its level can be read (as the Value property, through
# the Value pattern), it is the level's word.
IFS='|' read -r slider by_property by_pattern < <(read_lines slider)
[[ "$slider" == Schwierigkeit ]] || fail "no slider named Schwierigkeit: $(read_lines slider)"
for level in "$by_property" "$by_pattern"; do
    [[ "$level" == "" || "$level" == none || "$level" == Leicht ]] \
        || fail "the slider's value reads as \"$level\", expected Leicht"
done
heard=$(read_lines notification)
if [[ -n "$heard" ]]; then
    [[ "$heard" == "4 0 Tovrik.News $turned" ]] || fail "the reader heard \"$heard\", expected \"4 0 Tovrik.News $turned\""
fi

echo "proved under $(<"$scratch/version.txt"): the window, the sixteen cards with their names and places," \
    "the slider by its name, card $PRESSED read as \"$turned\" after its press, its notification raised once"
while read -r call; do
    echo "not proved under $(<"$scratch/version.txt"): $call fails"
done < <(read_lines failed)
if [[ -z "$heard" ]]; then
    echo "not proved under $(<"$scratch/version.txt"): a notification heard (its UiaRaiseNotificationEvent delivers none)"
fi
