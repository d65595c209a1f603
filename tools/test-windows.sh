#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Tovrik developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Cross-builds the game for 64-bit Windows, its zip and its installer, and runs its
# tests under Wine: the unit, settings and window tests as Windows programs, and
# the end-to-end tests of Tovrik.exe and of the installer on a virtual X display. The first run on a machine also builds
# the static Qt for Windows (tools/windows-qt.sh), which takes the longest.
set -euo pipefail
cd "$(dirname "$0")/.."
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
step_started=$SECONDS
step() {
    echo "--- $1 (previous step: $((SECONDS - step_started)) s)"
    step_started=$SECONDS
}

step "packages"
tools/install-deps.sh --windows

# Debian 13 with its Wine 10, which reads the game through UI Automation, is made once
# per machine (tools/debian-root.sh), mostly a download: the first time, while Qt and
# the game build.
root_log=$(mktemp)
root_pid=""
if [[ $(id -u) -eq 0 ]]; then
    tools/debian-root.sh trixie-wine >"$root_log" 2>&1 &
    root_pid=$!
fi

step "static Qt for Windows"
TOVRIK_WINDOWS_QT=$(tools/windows-qt.sh)
export TOVRIK_WINDOWS_QT

step "cross-build"
# A build folder configured against another Qt would go on finding that one.
fresh=()
grep -qsxF "Qt6_DIR:PATH=$TOVRIK_WINDOWS_QT/lib/cmake/Qt6" build-windows/CMakeCache.txt ||
    fresh=(--fresh)
cmake --workflow --preset windows "${fresh[@]}"
(cd build-windows && cpack -G ZIP >/dev/null)

if [[ -n "$root_pid" ]]; then
    step "Debian 13 with Wine 10"
    # On failure the test that needs it tries again and fails with the cause.
    wait "$root_pid" || true
    cat "$root_log"
fi
rm -f "$root_log"

step "tests under Wine"
# One Wine prefix for the whole run, made before the first test so that no test
# pays for it; a virtual display for the programs that show no window at all.
export WINEPREFIX="$PWD/build-windows/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# shellcheck source=display.sh
source tools/display.sh
start_virtual_display 1920x1200
trap 'wineserver -k 2>/dev/null || true; kill "$virtual_display_pid" 2>/dev/null || true' EXIT
wineboot -i >/dev/null 2>&1
ctest --preset windows
step "done"
