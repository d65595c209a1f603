#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Tovrik developers
# SPDX-License-Identifier: GPL-3.0-or-later

# installed.sh CMAKE BUILD_DIR
# `cmake --install` lays out a folder that runs wherever it is moved: the program
# finds its difficulty.txt beside itself and needs nothing from the build tree.
cmake=$1 build=$2
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

"$cmake" --install "$build" --prefix "$scratch/prefix" >"$scratch/install.log" || fail "cmake --install failed"
expect_portable_folder "$scratch/prefix"

# A path with a blank in it, far from the build tree and from the prefix.
moved="$scratch/somewhere else/Tovrik"
mkdir -p "$(dirname "$moved")"
mv "$scratch/prefix" "$moved"
start_display
expect_runs "$moved"
