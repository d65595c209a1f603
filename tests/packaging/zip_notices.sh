#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Tovrik developers
# SPDX-License-Identifier: GPL-3.0-or-later

# zip_notices.sh CPACK BUILD_DIR complete|missing_notice|empty_notice|unnamed_patch CHECK...
# The zip that CPack makes holds, under LICENSES/, a present and non-empty notice
# for every component linked into Tovrik.exe, as CHECK (given the folder) finds
# them. With a notice of Qt's bundled libraries taken away or emptied in the
# unpacked copy, CHECK must fail and name it; so too with the patch to Qt's source
# left out of the README.
set -euo pipefail
cpack=$1 build=$2 row=$3
shift 3
check=("$@")
fail() { echo "FAIL: $*" >&2; exit 1; }
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tovrik-notices.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

"$cpack" -G ZIP --config "$build/CPackConfig.cmake" -B "$scratch/package" >"$scratch/cpack.log" \
    || fail "cpack failed: $(<"$scratch/cpack.log")"
(cd "$scratch" && cmake -E tar xf package/*.zip) || fail "the zip does not unpack"
licences=$(echo "$scratch"/Tovrik-*/LICENSES)
[[ -d "$licences" ]] || fail "the zip holds no LICENSES folder"

if [[ $row == complete ]]; then
    "${check[@]}" "$licences" || fail "the zip lacks notices"
    exit 0
fi

if [[ $row == unnamed_patch ]]; then
    patch=$(grep -o 'changed by [^ ,]*\.patch' "$licences/README" | head -n 1) ||
        fail "the README names no patch to Qt's source"
    sed -i "s/, $patch//" "$licences/README"
    if "${check[@]}" "$licences" >"$scratch/check.log" 2>&1; then
        fail "the check passed although the README no longer says the source was $patch"
    fi
    grep -qF "${patch#changed by }" "$scratch/check.log" ||
        fail "the check failed without naming ${patch#changed by }: $(<"$scratch/check.log")"
    exit 0
fi

# The notice of the first bundled library in the README's list.
notice=$(awk '/^  Notices:/ { notices = $2 } /^  Linked:.*libQt6Bundled/ { sub(/,$/, "", notices); print notices; exit }' \
    "$licences/README")
[[ -n "$notice" && -s "$licences/$notice" ]] || fail "the README names no notice of a bundled library"
case $row in
    missing_notice) rm "$licences/$notice" ;;
    empty_notice) : >"$licences/$notice" ;;
    *) fail "unknown row $row" ;;
esac
if "${check[@]}" "$licences" >"$scratch/check.log" 2>&1; then
    fail "the check passed although $notice is ${row%_notice}"
fi
grep -qF "$notice" "$scratch/check.log" || fail "the check failed without naming $notice: $(<"$scratch/check.log")"
