# SPDX-FileCopyrightText: The Tovrik developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The README of a licence folder: a template filled in, listing each part of the
package as a block

    - <title>
      Licence: <licence>
      Notices: <file>, <file>
      <Label>:  <value>, <value>

which the checks read back."""
import re
from pathlib import Path

FIELD = re.compile(r"^  (\w+):(.*)$")


def block(title, fields):
    """One part's block; fields are (label, value) pairs, those whose value is None
    left out."""
    return "\n".join([f"- {title}"] + [f"  {label + ':':<8} {value}" for label, value in fields
                                        if value is not None])


def blocks(text):
    """The blocks of a README, each its title and, by label, the comma-separated
    items of its fields."""
    found = []
    for line in text.splitlines():
        field = FIELD.match(line)
        if line.startswith("- "):
            found.append({"title": line[2:]})
        elif found and field:
            found[-1][field.group(1)] = [item.strip() for item in field.group(2).split(",") if item.strip()]
    return found


def fill(template, values):
    """The template's text with each key of values replaced, in order."""
    text = Path(template).read_text(encoding="utf-8")
    for key, value in values.items():
        text = text.replace(key, value)
    return text
