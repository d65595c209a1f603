#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Tovrik developers
# SPDX-License-Identifier: GPL-3.0-or-later

# portable_folder.sh ARCHIVE ROW CHECK...
# The portable folder as released keeps the floor of the systems it promises to run
# on, needs no library that is neither in it nor the system's, carries a notice for
# every file it bundles and the player's guide of its version: CHECK (given the
# folder) passes. Each other row breaks
# the unpacked folder in one way, and CHECK must then fail and name the cause.
set -euo pipefail
archive=$1 row=$2
shift 2
check=("$@")
fail() { echo "FAIL: $*" >&2; exit 1; }
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tovrik-portable.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

tar -xzf "$archive" -C "$scratch" || fail "the archive does not unpack"
folders=("$scratch"/*)
if ((${#folders[@]} != 1)) || [[ ! -d "${folders[0]}" ]]; then
    fail "the archive does not hold exactly one folder"
fi
folder=${folders[0]}

case $row in
    complete)
        "${check[@]}" --folder "$folder" || fail "the folder as released does not pass"
        exit 0
        ;;
    newer_glibc)
        # arc4random came with glibc 2.36, a version Ubuntu 22.04 lacks.
        printf '#include <stdlib.h>\nunsigned draw(void) { return arc4random(); }\n' >"$scratch/draw.c"
        cc -shared -fPIC -o "$folder/lib/libdraw.so.1" "$scratch/draw.c" || fail "cannot build the library"
        expected="lib/libdraw.so.1 needs GLIBC_2.36, above the floor GLIBC_2.35"
        ;;
    missing_library)
        rm "$folder/lib/libicuuc.so.72"
        expected="lib/libQt6Core.so.6 needs libicuuc.so.72, which is neither in lib/ nor the system's"
        ;;
    system_library)
        cp "$(realpath /usr/lib/x86_64-linux-gnu/libstdc++.so.6)" "$folder/lib/libstdc++.so.6"
        expected="lib/libstdc++.so.6 must stay the system's"
        ;;
    missing_qt_conf)
        rm "$folder/qt.conf"
        expected="qt.conf is missing"
        ;;
    missing_notice)
        rm "$folder/LICENSES/debian/libqt6gui6.copyright"
        expected="lib/libQt6Gui.so.6: its notice LICENSES/debian/libqt6gui6.copyright is missing or empty"
        ;;
    empty_notice)
        : >"$folder/LICENSES/debian/libicu72.copyright"
        expected="lib/libicudata.so.72: its notice LICENSES/debian/libicu72.copyright is missing or empty"
        ;;
    missing_wayland_notice)
        rm "$folder/LICENSES/debian/qt6-wayland.copyright"
        expected="plugins/platforms/libqwayland-generic.so: its notice LICENSES/debian/qt6-wayland.copyright is missing or empty"
        ;;
    system_wayland_library)
        # Mesa's EGL in the same process loads the system's copy; two would clash.
        cp "$(realpath /usr/lib/x86_64-linux-gnu/libwayland-client.so.0)" "$folder/lib/libwayland-client.so.0"
        expected="lib/libwayland-client.so.0 must stay the system's"
        ;;
    missing_guide)
        rm "$folder/LIESMICH.txt"
        expected="LIESMICH.txt is missing"
        ;;
    stale_guide)
        sed -i '1s/^Tovrik [^ ]* /Tovrik 0.9.0 /' "$folder/LIESMICH.txt"
        expected="LIESMICH.txt is for Tovrik 0.9.0, not "
        ;;
    guide_names_a_missing_file)
        rm "$folder/add-to-menu.sh"
        expected="LIESMICH.txt names ./add-to-menu.sh, which is not in the folder"
        ;;
    unlisted_library)
        cp "$folder/lib/libb2.so.1" "$folder/lib/libb2-copy.so.1"
        expected="lib/libb2-copy.so.1 is in the folder, but LICENSES/README names no notice for it"
        ;;
    *) fail "unknown row $row" ;;
esac
if "${check[@]}" --folder "$folder" >"$scratch/check.log" 2>&1; then
    fail "the check passed although the folder was broken ($row)"
fi
grep -qF "$expected" "$scratch/check.log" || fail "the check did not say \"$expected\": $(<"$scratch/check.log")"
