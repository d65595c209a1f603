# SPDX-FileCopyrightText: The Tovrik developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The command line of a packaging script: one verb, each with its options."""
import argparse
import sys


class PackagingError(Exception):
    """What keeps a package from being made, said for the one who builds it."""


def run(description, verbs, name):
    """Runs the verb the command line names: verbs maps each verb to its function,
    which takes the parsed arguments and returns an exit status or None, and to
    its options, each required, with their help. A PackagingError ends it with
    "NAME: message" and exit status 1."""
    parser = argparse.ArgumentParser(description=description)
    commands = parser.add_subparsers(dest="command", required=True)
    for verb, (_, options) in verbs.items():
        command = commands.add_parser(verb)
        for option, help_text in options.items():
            command.add_argument(option, required=True, help=help_text)
    args = parser.parse_args()
    try:
        return verbs[args.command][0](args) or 0
    except PackagingError as error:
        print(f"{name}: {error}", file=sys.stderr)
        return 1


def report(problems, prefix):
    """Prints each problem a check found; exit status 1 if there is one."""
    for problem in problems:
        print(f"{prefix}{problem}", file=sys.stderr)
    return 1 if problems else 0
