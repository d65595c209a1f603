#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Tovrik developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the Debian packages the game needs to build, and with each option what
# more a task needs:
#   --test      to run its tests
#   --windows   to cross-build it for Windows and test that under Wine
#   --pictures  to regenerate its pictures (tools/make-pictures.sh)
set -euo pipefail

# Qt's private headers for the platform's window in device pixels (ui/WholeScreen).
packages=(g++ make cmake qt6-base-dev qt6-base-private-dev libgl-dev fonts-dejavu-core)
for option in "$@"; do
    case "$option" in
    --test)
        # A virtual X display and the tools that drive and read it; clang for the fuzzer;
        # the checks of the menu entry (desktop-file-validate, GLib's gio), of the
        # AppStream metadata and of the licence headers; valgrind for the guard on the
        # start's cost; the session and accessibility buses and AT-SPI from Python for
        # the screen reader's tests, and Orca, the screen reader itself; debootstrap for
        # the Debian systems that the portable folder is proved in, and what makes and
        # checks that folder (with Qt's Wayland client, which it carries). A headless
        # Wayland compositor with its X server, its screenshots and virtual keyboard,
        # and what builds the tests' virtual pointer.
        packages+=(xvfb xdotool x11-utils imagemagick clang libclang-rt-14-dev
            desktop-file-utils libglib2.0-bin appstream reuse valgrind
            dbus-daemon dbus-bin at-spi2-core gir1.2-atspi-2.0 python3-gi orca
            debootstrap binutils python3 qt6-wayland
            sway xwayland grim wtype libwayland-dev libwayland-bin)
        ;;
    --windows)
        # MinGW-w64 with POSIX threads, what building Qt from its Debian source needs,
        # NSIS for the installer, and Wine on a virtual X display to run the result.
        packages+=(g++-mingw-w64-x86-64-posix ninja-build dpkg-dev perl python3 nsis
            wine wine64 xvfb xdotool x11-utils xclip imagemagick)
        ;;
    --pictures)
        # The emoji package through npm, and the tools that turn it and our drawings
        # into the pictures.
        packages+=(npm webp imagemagick librsvg2-bin fontconfig)
        ;;
    *)
        echo "install-deps.sh: unknown option $option (--test, --windows, --pictures)" >&2
        exit 2
        ;;
    esac
done

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
