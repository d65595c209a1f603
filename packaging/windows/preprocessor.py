# SPDX-FileCopyrightText: The Tovrik developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Just enough of the C preprocessor to follow a file's includes as a Windows build
of Qt reaches them."""
import re

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')
CONDITION = re.compile(r"^\s*#\s*(if|ifdef|ifndef|elif|else|endif)\b(.*)$")

# Operating-system macros of Qt, as they stand when Qt is built for Windows.
WINDOWS_MACROS = {"Q_OS_WIN", "Q_OS_WIN32", "Q_OS_WIN64", "Q_OS_WINDOWS", "_WIN32", "_WIN64"}
OTHER_SYSTEM = re.compile(r"^(Q_OS_(?!WIN)\w+|__linux__|__APPLE__|__ANDROID__|__EMSCRIPTEN__)$")


def scan_includes(text):
    """The includes of a file, each with whether a Windows build can reach it: a
    branch that tests only for another system's macro is not taken, and neither is
    one that follows a branch of its group already taken."""
    found, stack = [], []   # per nesting level: [is this branch live, was an earlier one taken]
    for line in text.splitlines():
        condition = CONDITION.match(line)
        if condition:
            keyword, rest = condition.group(1), condition.group(2).split("//")[0].strip()
            if keyword in ("if", "ifdef", "ifndef"):
                live = branch_live(keyword, rest)
                stack.append([live, live])
            elif keyword in ("elif", "else") and stack:
                taken = stack[-1][1]
                live = branch_live("if", rest) if keyword == "elif" else True
                stack[-1] = [after(taken, live), either(taken, live)]
            elif keyword == "endif" and stack:
                stack.pop()
            continue
        include = INCLUDE.match(line)
        if include:
            found.append((include.group(1), all(live is not False for live, _ in stack)))
    return found


def after(taken, live):
    """Whether a later branch of a group is live, where True, False and None (not
    decided here) say whether an earlier branch was taken and whether this one's
    condition holds."""
    if taken is True or live is False:
        return False
    return live if taken is False else None


def either(taken, live):
    if taken is True or live is True:
        return True
    return False if taken is False and live is False else None


def branch_live(keyword, expression):
    """True or False where a branch is decided by one system macro, else None."""
    match = re.fullmatch(r"(!?)\s*(?:defined\s*\(\s*(\w+)\s*\)|defined\s+(\w+)|(\w+))", expression)
    if not match:
        return None
    macro = match.group(2) or match.group(3) or match.group(4)
    if macro in WINDOWS_MACROS:
        value = True
    elif OTHER_SYSTEM.match(macro):
        value = False
    else:
        return None
    if keyword == "ifndef" or match.group(1):
        value = not value
    return value
