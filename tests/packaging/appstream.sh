#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Tovrik developers
# SPDX-License-Identifier: GPL-3.0-or-later

# appstream.sh METAINFO DESKTOP_ENTRY VERSION
# The AppStream metadata passes appstreamcli's validation without the network; its
# id is the desktop entry's, which it names as its launchable; its newest release
# is this version.
set -euo pipefail
metainfo=$1 entry=$2 version=$3
fail() { echo "FAIL: $*" >&2; exit 1; }

command -v appstreamcli >/dev/null || fail "appstreamcli is missing; tools/install-deps.sh --test installs it"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects $metainfo"

desktop_id=$(basename "$entry")
id=$(sed -n 's:^ *<id>\(.*\)</id> *$:\1:p' "$metainfo")
[[ "$id.desktop" == "$desktop_id" ]] || fail "the AppStream id $id is not the desktop entry's ${desktop_id%.desktop}"
grep -qF "<launchable type=\"desktop-id\">$desktop_id</launchable>" "$metainfo" \
    || fail "$metainfo does not launch $desktop_id"
newest=$(sed -n 's:^ *<release version="\([^"]*\)".*:\1:p' "$metainfo" | head -n 1)
[[ "$newest" == "$version" ]] || fail "the newest release is $newest, not $version"
