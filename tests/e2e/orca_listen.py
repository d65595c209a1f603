# SPDX-FileCopyrightText: The Tovrik developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Plays the running Tovrik as a blind player does with Orca: turns a card through
Orca's flat review and its click, clicks cards with the pointer, presses keys, and
listens to what Orca says (the "SPEECH OUTPUT" lines of its debug log), finding a
pair by what it has heard. Run by orca.sh, which starts Orca and the game on a
private display and bus.

orca_listen.py LOG "SLOT_XS" "SLOT_YS" CARD REVEAL_MS PAIR_PAUSE_MS
"""

import re
import subprocess
import sys
import time

LOG = sys.argv[1]
SLOT_XS = [int(x) for x in sys.argv[2].split()]
SLOT_YS = [int(y) for y in sys.argv[3].split()]
CARD = int(sys.argv[4])
REVEAL = int(sys.argv[5]) / 1000
PAIR_PAUSE = int(sys.argv[6]) / 1000
# How long after a change the player hears of it at most.
PROMPTLY = 1.0
# Orca's flat review clicks through the accessibility registry, which here takes
# some seconds to move the pointer.
REGISTRY_CLICK = 10.0
ANIMALS = "Eichhörnchen|Schimpanse|Elefant|Fuchs|Eisvogel|Schildkröte|Tiger|Schwan"
# "SPEECH OUTPUT: 'Mittel.'{...}": the text, then the voice. Orca's echo of a key
# pressed ("SPEECH OUTPUT: 'tab ' {...}") is set apart by a space and not counted.
SPEECH = re.compile(r"SPEECH OUTPUT: '(.*)'(?: voice=\S+)?\[?\{.*\}\]?$")


class Failure(Exception):
    pass


class Ear:
    """What Orca has said so far, read from its log as it is written."""

    def __init__(self, path):
        self.log = open(path, encoding="utf-8")
        self.partial = ""
        self.heard = []

    def listen(self):
        self.partial += self.log.read()
        *lines, self.partial = self.partial.split("\n")
        for line in lines:
            spoken = SPEECH.search(line)
            if spoken:
                self.heard.append(spoken.group(1))

    def mark(self):
        self.listen()
        return len(self.heard)

    def expect(self, since, started, seconds, *patterns, earliest=0.0):
        """Waits until Orca has said lines matching the patterns, one after the other,
        since the mark SINCE, the first of them before anything else; returns their
        matches. Fails unless that takes from EARLIEST to SECONDS from the time STARTED."""
        while True:
            self.listen()
            said = self.heard[since:]
            matches = [re.fullmatch(pattern, line) for pattern, line in zip(patterns, said)]
            took = time.monotonic() - started
            if len(matches) == len(patterns) and all(matches):
                if not earliest <= took <= seconds:
                    raise Failure(f"Orca said {said[:len(patterns)]} after {took:.2f}s,"
                                  f" not within {earliest}s to {seconds}s")
                print(f"heard {said[:len(patterns)]} after {took:.2f}s")
                return matches
            if not all(matches) or took > seconds:
                raise Failure(f"expected Orca to say {list(patterns)} within {seconds}s; it said {said}")
            time.sleep(0.02)

    def wait_for(self, since, seconds, line):
        """Waits until Orca has said the line, among others, since the mark SINCE."""
        deadline = time.monotonic() + seconds
        while line not in self.heard[since:]:
            if time.monotonic() > deadline:
                raise Failure(f"expected Orca to say {line!r} within {seconds}s; it said {self.heard[since:]}")
            time.sleep(0.05)
            self.listen()


class Player:
    def __init__(self, ear):
        self.ear = ear
        self.known = {}
        self.found = set()

    def act(self, *xdotool_arguments):
        """Does something and returns the mark and the time to listen from."""
        since = self.ear.mark()
        started = time.monotonic()
        subprocess.run(["xdotool", *xdotool_arguments], check=True)
        return since, started

    def heard_turn(self, number, since, started, seconds=PROMPTLY):
        spoken, = self.ear.expect(since, started, seconds, rf"Karte {number}, ({ANIMALS})\.")
        self.known[number] = spoken.group(1)

    def turn(self, number):
        """Clicks a covered card with the pointer and hears the animal Orca names."""
        row, column = divmod(number - 1, 4)
        since, started = self.act("mousemove", str(SLOT_XS[column] + CARD // 2), str(SLOT_YS[row] + CARD // 2),
                                  "click", "1")
        self.heard_turn(number, since, started)
        return since, started

    def turn_by_flat_review(self):
        """Reviews the top row of cards with Orca's keypad commands and clicks card 2
        through Orca, as a player does who cannot see the pointer."""
        since, _ = self.act("key", "--delay", "300", "KP_Up", "KP_Home", "KP_Home", "KP_Home", "KP_Home")
        self.ear.wait_for(since, 10, "Karte 1, verdeckt Karte 2, verdeckt Karte 3, verdeckt Karte 4, verdeckt")
        # Word by word from the line's start: "Karte", "1,", "verdeckt", "Karte", "2,".
        since, _ = self.act("key", "--delay", "300", "KP_Right", "KP_Right", "KP_Right", "KP_Right")
        self.ear.wait_for(since, 10, "2, ")
        since, started = self.act("key", "KP_Divide")
        self.heard_turn(2, since, started, REGISTRY_CLICK)
        return 2

    def attempt(self, turned=None):
        """Turns two cards, chosen by what was heard, the first of them maybe already
        turned, and hears how the attempt ends: covered again or found."""
        remaining = [n for n in range(1, 17) if n not in self.found]
        unknown = [n for n in remaining if n not in self.known]
        first = turned or next((n for n in remaining if self.partner(n, remaining)), unknown[0])
        if not turned:
            self.turn(first)
        second = self.partner(first, remaining) or next(n for n in unknown if n != first)
        since, started = self.turn(second)
        matched = self.known[first] == self.known[second]
        ending, wait = ("gefunden", PAIR_PAUSE) if matched else ("verdeckt", REVEAL)
        low, high = sorted((first, second))
        # Qt's timers may fire a little early.
        self.ear.expect(since + 1, started, wait + PROMPTLY, rf"Karten {low} und {high}, {ending}\.",
                        earliest=0.95 * wait)
        if matched:
            self.found.update({first, second})
        return ending

    def partner(self, number, remaining):
        """The other card known to show the animal card NUMBER was heard to show."""
        animal = self.known.get(number)
        return next((n for n in remaining if n != number and animal and self.known.get(n) == animal), None)


def main():
    ear = Ear(LOG)
    ear.wait_for(0, 15, "Neues Spiel push button.")

    player = Player(ear)
    endings = {player.attempt(player.turn_by_flat_review())}
    while endings != {"gefunden", "verdeckt"}:
        endings.add(player.attempt())

    # The cards never took the keyboard focus: one Tab from "Neues Spiel" reaches the slider.
    since, started = player.act("key", "Tab")
    ear.expect(since, started, PROMPTLY, r"Schwierigkeit slider 1\.", r"Leicht\.")
    since, started = player.act("key", "Right")
    # Orca says the number of the value first, then the news of the level.
    ear.expect(since, started, PROMPTLY, "2", r"Mittel\.")


if __name__ == "__main__":
    try:
        main()
    except (Failure, subprocess.CalledProcessError) as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        sys.exit(1)
