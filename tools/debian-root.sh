#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Tovrik developers
# SPDX-License-Identifier: GPL-3.0-or-later

# tools/debian-root.sh bookworm|trixie|trixie-wine
# Makes, once per machine, a minimal Debian of that release holding what a Linux
# desktop has and a game may use (the X client libraries, fonts and fontconfig,
# FreeType, HarfBuzz, GLib, D-Bus, OpenGL with Mesa, GCC's run-time), and prints its
# path. bookworm (Debian 12) has no Qt; trixie (Debian 13) has its own Qt 6
# (libqt6widgets6, qt6-qpa-plugins), so that a folder carrying another Qt must be
# proved to load only its own. trixie-wine is Debian 13 with its Wine 10 alone, whose
# UI Automation reads the Windows program. Made with debootstrap from the archive the
# system's apt sources name; a root whose stamp matches its recipe is reused as it is. Needs root.
#
#   TOVRIK_DEBIAN_ROOTS   where the roots live (default: beside the Windows Qt,
#                         ~/.cache/tovrik-debian-roots)
set -euo pipefail
project=$(cd "$(dirname "$0")/.." && pwd)
windows_cache=${TOVRIK_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tovrik-windows}
cache=${TOVRIK_DEBIAN_ROOTS:-$(dirname "$windows_cache")/tovrik-debian-roots}
release=${1:-}
suite=$release

log() { echo "debian-root: $*" >&2; }

desktop=(libx11-6 libx11-xcb1 libxcb1 libxcb-randr0 libxcb-render0 libxcb-shape0 libxcb-shm0 libxcb-sync1
    libxcb-xfixes0 libxcb-xkb1 libsm6 libice6 libxcursor1 libfontconfig1 fonts-dejavu-core
    libfreetype6 libharfbuzz0b libdbus-1-3 libegl1 libgl1 libopengl0 libgomp1)
case "$release" in
    bookworm) packages=("${desktop[@]}" libglib2.0-0 libpng16-16) ;;
    trixie) packages=("${desktop[@]}" libglib2.0-0t64 libpng16-16t64 libqt6widgets6 qt6-qpa-plugins) ;;
    trixie-wine) suite=trixie packages=(wine wine64) ;;
    *)
        echo "usage: tools/debian-root.sh bookworm|trixie|trixie-wine" >&2
        exit 2
        ;;
esac
if [[ $(id -u) -ne 0 ]]; then
    log "debootstrap needs root"
    exit 1
fi

recipe=$(printf '%s\n' "$release minbase" "${packages[@]}")
key=$(printf '%s' "$recipe" | sha256sum | cut -c1-12)
root="$cache/$release-$key"
mkdir -p "$cache"
# One maker at a time; a second caller waits and then finds the root made.
exec 9>"$cache/.lock-$release"
flock 9
if [[ -f "$root/.complete" ]]; then
    echo "$root"
    exit 0
fi

"$project/tools/install-deps.sh" --test >&2
# shellcheck source=debian-archive.sh
source "$project/tools/debian-archive.sh"
mirror=$(debian_mirror)
work="$cache/work-$release-$key"
rm -rf "$work"
log "making $release in $root"
started=$SECONDS
include=$(IFS=,; echo "${packages[*]}")
if ! debootstrap --variant=minbase --include="$include" "$suite" "$work" "$mirror" >"$cache/$release.log" 2>&1; then
    tail -20 "$cache/$release.log" >&2
    exit 1
fi
# What the root needs no more: the downloaded packages and apt's lists.
rm -rf "$work"/var/cache/apt/archives/*.deb "$work"/var/lib/apt/lists/*
printf '%s\n' "$recipe" >"$work/.complete"
rm -rf "$root"
mv "$work" "$root"
# Roots of this release made by an older recipe are of no more use.
# Only this release's: trixie's are not trixie-wine's.
find "$cache" -mindepth 1 -maxdepth 1 -type d -regex ".*/$release-[0-9a-f]+" ! -path "$root" -exec rm -rf {} +
log "made $release in $((SECONDS - started)) s"
echo "$root"
