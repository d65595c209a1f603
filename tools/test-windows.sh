#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tovrik developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Cross-builds the game for 64-bit Windows, its zip and its installer, and runs its
# tests under Wine: the unit, settings and window tests as Windows programs, and
# the end-to-end tests of Tovrik.exe and of the installer on a virtual X display. The first run on a machine also builds
# the static Qt for Windows (tools/windows-qt.sh), which takes the longest.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
step_started=$SECONDS
step() {
    echo "--- $1 (previous step: $((SECONDS - step_started)) s)"
    step_started=$SECONDS
}

step "packages"
tools/install-deps.sh --windows

step "static Qt for Windows"
qt=$(tools/windows-qt.sh)

step "cross-build"
cmake -S . -B build-windows -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" -DTOVRIK_WINDOWS_QT="$qt" \
    -DCMAKE_BUILD_TYPE=Release -DTOVRIK_WERROR=ON -DCMAKE_CROSSCOMPILING_EMULATOR=wine >/dev/null
cmake --build build-windows --parallel "$jobs"
(cd build-windows && cpack -G ZIP >/dev/null)
cmake --build build-windows --target setup

step "tests under Wine"
# One Wine prefix for the whole run, made before the first test so that no test
# pays for it; a virtual display for the programs that show no window at all.
export WINEPREFIX="$PWD/build-windows/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
display_log=$(mktemp)
Xvfb -displayfd 3 -screen 0 1920x1200x24 -nolisten tcp 3>"$display_log.fd" 2>"$display_log" &
display_pid=$!
trap 'wineserver -k 2>/dev/null || true; kill "$display_pid" 2>/dev/null || true; rm -f "$display_log" "$display_log.fd"' EXIT
for _ in $(seq 100); do grep -qx '[0-9]\+' "$display_log.fd" && break; sleep 0.1; done
export DISPLAY=":$(<"$display_log.fd")"
wineboot -i >/dev/null 2>&1
ctest --test-dir build-windows --output-on-failure
step "done"
