# SPDX-FileCopyrightText: The Tovrik developers
# SPDX-License-Identifier: GPL-3.0-or-later

# shellcheck shell=bash
# Sourced first by a test that needs a session bus of its own: the test runs again
# on a private one, which ends with it and takes the accessibility bus that it
# started along.
if [[ -z "${TOVRIK_E2E_OWN_BUS:-}" ]]; then
    command -v dbus-run-session >/dev/null \
        || { echo "FAIL: dbus-run-session is missing; tools/install-deps.sh --test installs it" >&2; exit 1; }
    TOVRIK_E2E_OWN_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi
