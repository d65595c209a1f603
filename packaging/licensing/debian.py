# SPDX-FileCopyrightText: The Tovrik developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Debian's package database: which package holds a file, and what it says of one."""
import subprocess
from pathlib import Path


def package_holding(paths):
    """The binary package that holds the first of paths dpkg knows, or None."""
    for path in paths:
        result = subprocess.run(["dpkg-query", "-S", str(path)], capture_output=True, text=True)
        if result.returncode == 0:
            return result.stdout.split(":")[0].strip()
    return None


def fields(package, *names):
    """The package's fields of those names, such as "Version" or "source:Package"."""
    query = "\t".join(f"${{{name}}}" for name in names)
    return subprocess.run(["dpkg-query", "-W", f"-f={query}", package],
                          capture_output=True, text=True, check=True).stdout.split("\t")


def copyright_file(package):
    """Where the package keeps its notices."""
    return Path("/usr/share/doc") / package / "copyright"
