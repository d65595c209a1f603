# SPDX-FileCopyrightText: The Tovrik developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Starts Debian's Orca as a blind player's screen reader, with its debug log as the
ear: its "SPEECH OUTPUT" lines are what the speech synthesiser would say. Run by
orca.sh on the test's private session and accessibility bus.

orca_launch.py LOG PREFERENCES

Orca's own launcher writes the log in blocks of 8 KiB, so the last words spoken
could wait there for seconds; here it is written line by line. Unlike that launcher,
this one neither refuses to start beside another Orca of the same user nor, asked
to replace one, ends every Orca of the user: the test's Orca listens on a bus of
its own.
"""

import sys

from orca import debug

debug.debugLevel = debug.LEVEL_ALL
debug.eventDebugLevel = debug.LEVEL_OFF
debug.debugFile = open(sys.argv[1], "w", buffering=1, encoding="utf-8")

from orca import orca  # noqa: E402  (Orca logs from its first import on)

settings = orca.getSettingsManager()
settings.activate(sys.argv[2], {})
sys.path.insert(0, settings.getPrefsDir())
sys.exit(orca.main())
