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

# What each row takes away, and the name the check must then give.
if [[ $row == unnamed_patch ]]; then
    named=$(grep -o 'changed by [^ ,]*\.patch' "$licences/README" | head -n 1) ||
        fail "the README names no patch to Qt's source"
    sed -i "s/, $named//" "$licences/README"
    named=${named#changed by } fault="the README no longer says the source was changed by it"
else
    # The notice of the first bundled library in the README's list.
    named=$(awk '/^  Notices:/ { notices = $2 } /^  Linked:.*libQt6Bundled/ { sub(/,$/, "", notices); print notices; exit }' \
        "$licences/README")
    [[ -n "$named" && -s "$licences/$named" ]] || fail "the README names no notice of a bundled library"
    case $row in
        missing_notice) rm "$licences/$named" ;;
        empty_notice) : >"$licences/$named" ;;
        *) fail "unknown row $row" ;;
    esac
    fault="it is ${row%_notice}"
fi
if "${check[@]}" "$licences" >"$scratch/check.log" 2>&1; then
    fail "the check passed about $named although $fault"
fi
grep -qF "$named" "$scratch/check.log" || fail "the check failed without naming $named: $(<"$scratch/check.log")"
