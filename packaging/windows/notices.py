#!/usr/bin/env python3
# SPDX-FileCopyrightText: The Tovrik developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The licence notices of everything linked into Tovrik.exe.

Tovrik.exe links Qt and the MinGW-w64 run-time statically, so the notices of all
that code must travel with it. What is linked is read from the linker's map of
Tovrik.exe (linker_map.py), never from a list kept by hand:

* Qt: the archive members the link pulled in give the Qt source files compiled
  into the program; the files they include (read from Qt's source package,
  qt_source.py, with preprocessor.py) are followed too. An attribution record of
  Qt (qt_attribution.json, attribution.py) applies when one of those files lies in
  its scope. A record that covers only data (fonts, colour profiles, tables that
  Qt's build turns into code) applies when its module is linked, since the data
  cannot be traced through includes. The licences of Qt's own code are those its
  compiled files name in their SPDX lines.
* Everything else: each linked file belongs to a Debian package, whose copyright
  file is its notice.

components.py puts it together.

  notices.py generate --map MAP --qt PREFIX --build DIR --template README.in --version V --out DIR
  notices.py check --map MAP --qt PREFIX --build DIR --licences DIR

`check` fails when a linked file or an applying record has no notice in the
folder, a notice is empty, or a change made to a part's source (a patch to
Qt's) goes unnamed.
"""
import sys
from pathlib import Path

# The modules beside this script, and those shared with the other platform's.
sys.dont_write_bytecode = True
sys.path.insert(1, str(Path(__file__).resolve().parent.parent))

from components import plan, readme_text  # noqa: E402
from licensing import command, readme  # noqa: E402


def generate(args):
    components, files, records = plan(args, args.version)
    out = Path(args.out)
    for stale in sorted(out.rglob("*"), reverse=True) if out.exists() else []:
        stale.unlink() if stale.is_file() else stale.rmdir()
    for name, text in files.items():
        (out / name).parent.mkdir(parents=True, exist_ok=True)
        (out / name).write_text(text, encoding="utf-8")
    freetype = any("FTL" in (r.data.get("LicenseId") or "") for r in records)
    (out / "README").write_text(readme_text(components, args.template, args.version, freetype), encoding="utf-8")


def problems(args):
    """Every linked file and every applying record has a present, non-empty notice
    in the folder, as its README names it."""
    components, _, records = plan(args)
    folder = Path(args.licences)
    readme_file = folder / "README"
    if not readme_file.is_file() or readme_file.stat().st_size == 0:
        return [f"{readme_file} is missing or empty"]
    found = []
    notices_of_linked = {}
    source_of = {}
    for block in readme.blocks(readme_file.read_text(encoding="utf-8")):
        source_of[block["title"]] = block.get("Source", [])
        for linked in block.get("Linked", []):
            notices_of_linked.setdefault(linked, []).extend(block.get("Notices", []))
    for component in components:
        # Where a part's source was changed, the notices must say so (GPL-3.0, 5 a).
        for patch in component.patches:
            if f"changed by {patch}" not in source_of.get(component.title, []):
                found.append(f"{component.title}: the README does not say that its source was changed by {patch}")
        for linked in component.linked:
            if linked not in notices_of_linked:
                found.append(f"{linked} is linked into Tovrik.exe, but the README names no notice for it")
        for notice in component.notices:
            path = folder / notice
            if not path.is_file() or path.stat().st_size == 0:
                found.append(f"{component.title}: its notice {notice} is missing or empty")
    for record in records:
        notice = folder / record.notice
        copyright_line = (record.data.get("Copyright") or "").strip().splitlines()
        if not notice.is_file() or notice.stat().st_size == 0:
            found.append(f"record {record.id}: no notice at {notice.relative_to(folder)}")
        elif copyright_line and copyright_line[0] not in notice.read_text(encoding="utf-8", errors="replace"):
            found.append(f"record {record.id}: {notice.relative_to(folder)} lacks its copyright")
    for linked, notices in notices_of_linked.items():
        for notice in notices:
            path = folder / notice
            if not path.is_file() or path.stat().st_size == 0:
                found.append(f"{linked}: the README names {notice}, which is missing or empty")
    return found


def check(args):
    status = command.report(problems(args), "FAIL: ")
    if status == 0:
        print(f"every linked component has its notices in {args.licences}")
    return status


LINK = {"--map": "the linker map of Tovrik.exe", "--qt": "the static Qt's install prefix",
        "--build": "the game's build folder"}

if __name__ == "__main__":
    sys.exit(command.run(__doc__.splitlines()[0], {
        "generate": (generate, LINK | {"--template": "the README's template", "--version": "Tovrik's version",
                                       "--out": "the licence folder to write"}),
        "check": (check, LINK | {"--licences": "the LICENSES folder to check"}),
    }, "notices"))
