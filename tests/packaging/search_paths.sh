#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Tovrik developers
# SPDX-License-Identifier: GPL-3.0-or-later

# search_paths.sh tree|installed|archive|empty_entry|relative_entry PLACE
# No program or library the project builds or ships searches the working directory
# for a library: every entry of every RPATH and RUNPATH is an absolute path or one
# relative to $ORIGIN. An empty entry (CMake pads a build-tree RPATH with them for
# the install step) and a relative one are read by the loader as, or from, the
# working directory. tree: the build folder PLACE; installed: what PLACE installs;
# archive: the portable folder packed in PLACE; the last two rows must fail on a
# library built with such an entry.
# shellcheck disable=SC2016 # $ORIGIN is the loader's, never the shell's
set -euo pipefail
row=$1 place=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tovrik-search-paths.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

# Prints each file under the folder whose search paths reach beyond it, with them.
unsafe_search_paths() {
    local file kind paths entry checked=0
    while IFS= read -r -d '' file; do
        [[ "$(head -c4 "$file" | od -An -tx1 | tr -d ' \n')" == 7f454c46 ]] || continue
        checked=$((checked + 1))
        for kind in RPATH RUNPATH; do
            paths=$(readelf -d "$file" | sed -n "s/.*(${kind}) *Library [a-z]*path: \[\(.*\)\]$/\1/p")
            [[ -n "$paths" ]] || continue
            # A trailing colon is an empty entry too, which read -a would drop.
            IFS=: read -r -a entries <<<"$paths:sentinel"
            for entry in "${entries[@]:0:${#entries[@]}-1}"; do
                case $entry in
                    /* | '$ORIGIN' | '$ORIGIN/'* | '${ORIGIN}' | '${ORIGIN}/'*) ;;
                    *)
                        echo "${file#"$1"/}: $kind [$paths]"
                        break
                        ;;
                esac
            done
        done
    done < <(find "$1" -type f -print0)
    ((checked > 0)) || echo "no ELF file at all under $1"
}

expect_none() {
    local found
    found=$(unsafe_search_paths "$1" | sort -u)
    [[ -z "$found" ]] || fail "searched beyond absolute and \$ORIGIN paths:"$'\n'"$found"
}

case $row in
    tree) expect_none "$place" ;;
    installed)
        cmake --install "$place" --prefix "$scratch/installed" >/dev/null || fail "the install failed"
        expect_none "$scratch/installed"
        ;;
    archive)
        tar -xzf "$place" -C "$scratch" || fail "the archive does not unpack"
        expect_none "$scratch"
        ;;
    empty_entry | relative_entry)
        mkdir "$scratch/lib"
        echo 'int answer(void) { return 42; }' >"$scratch/answer.c"
        rpath=$([[ $row == empty_entry ]] && echo '$ORIGIN::' || echo 'lib')
        cc -shared -fPIC -Wl,--disable-new-dtags -Wl,-rpath,"$rpath" -o "$scratch/lib/libanswer.so" \
            "$scratch/answer.c" || fail "cannot build the library"
        found=$(unsafe_search_paths "$scratch")
        [[ "$found" == "lib/libanswer.so: RPATH [$rpath]" ]] || fail "the check did not name the library: $found"
        ;;
    *) fail "unknown row: $row" ;;
esac
