# SPDX-FileCopyrightText: The Tovrik developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What the link of Tovrik.exe pulled in, read from GNU ld's map."""
import os
import re
from dataclasses import dataclass, field
from pathlib import Path

from licensing.command import PackagingError


@dataclass
class Link:
    # Every file the linker loaded: archive -> members pulled from it; objects alone.
    members: dict = field(default_factory=dict)
    objects: list = field(default_factory=list)


def read_map(path):
    """The archives and objects of a GNU ld map that went into the program."""
    link, section = Link(), None
    loaded = []
    for line in Path(path).read_text(encoding="utf-8", errors="replace").splitlines():
        if line.startswith("Archive member included"):
            section = "members"
            continue
        if line.startswith(("Discarded input sections", "Memory Configuration",
                            "Linker script and memory map", "Allocating common symbols")):
            section = "script" if line.startswith("Linker script") else None
            continue
        if section == "members" and line and not line[0].isspace():
            match = re.match(r"^(.+?\.a)\(([^()]+)\)", line)
            if match:
                archive = os.path.normpath(match.group(1))
                link.members.setdefault(archive, set()).add(match.group(2))
        elif section == "script" and line.startswith("LOAD "):
            loaded.append(os.path.normpath(line[5:].strip()))
    for loaded_path in loaded:
        if not loaded_path.endswith(".a") and loaded_path not in link.objects:
            link.objects.append(loaded_path)
    if not link.members:
        raise PackagingError(f"{path}: no archive members in the linker map")
    return link


def anchored(link, build):
    """The link with relative paths taken from the build folder, where the linker
    ran, and without the temporary objects that are gone."""
    def absolute(path):
        return os.path.normpath(os.path.join(build, path))
    return Link({absolute(archive): members for archive, members in link.members.items()},
                [absolute(path) for path in link.objects if os.path.isfile(absolute(path))])
