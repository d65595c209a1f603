# SPDX-FileCopyrightText: The Tovrik developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What the scripts that make and check each platform's licence folder share: the
command line, the folder's README and the look-ups in Debian's package database."""
