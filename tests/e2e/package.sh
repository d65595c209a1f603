#!/usr/bin/env bash
# package.sh CPACK BUILD_DIR
# The .tar.gz that CPack makes unpacks into one folder of the installed layout,
# and the program in it runs.
cpack=$1 build=$2
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

"$cpack" --config "$build/CPackConfig.cmake" -B "$scratch/package" >"$scratch/cpack.log" || fail "cpack failed"
archives=("$scratch"/package/*.tar.gz)
if ((${#archives[@]} != 1)) || [[ ! -f "${archives[0]}" ]]; then
    fail "cpack made ${#archives[@]} archives: ${archives[*]}"
fi

mkdir "$scratch/unpacked"
tar -xzf "${archives[0]}" -C "$scratch/unpacked"
folders=("$scratch"/unpacked/*)
if ((${#folders[@]} != 1)) || [[ ! -d "${folders[0]}" ]]; then
    fail "the archive does not hold exactly one folder"
fi
expect_portable_folder "${folders[0]}"

start_display
expect_runs "${folders[0]}"
