#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Tovrik developers
# SPDX-License-Identifier: GPL-3.0-or-later

# package.sh CPACK BUILD_DIR
# The archive that CPack makes (a .tar.gz, for Windows a .zip) unpacks into one
# folder of the installed layout, in a path with a space and an umlaut,
# and the program in it runs.
cpack=$1 build=$2
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

"$cpack" --config "$build/CPackConfig.cmake" -B "$scratch/package" >"$scratch/cpack.log" || fail "cpack failed"
if under_wine; then archives=("$scratch"/package/*.zip); else archives=("$scratch"/package/*.tar.gz); fi
if ((${#archives[@]} != 1)) || [[ ! -f "${archives[0]}" ]]; then
    fail "cpack made ${#archives[@]} archives: ${archives[*]}"
fi

# Unpacked where players put things: a path with a space and an umlaut.
unpacked="$scratch/Meine Spiele/Gedächtnis"
mkdir -p "$unpacked"
(cd "$unpacked" && cmake -E tar xf "${archives[0]}") || fail "the archive does not unpack"
folders=("$unpacked"/*)
if ((${#folders[@]} != 1)) || [[ ! -d "${folders[0]}" ]]; then
    fail "the archive does not hold exactly one folder"
fi
expect_portable_folder "${folders[0]}"

start_display
expect_runs "${folders[0]}"
