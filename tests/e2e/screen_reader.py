# SPDX-FileCopyrightText: The Tovrik developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Plays a whole game of the running Tovrik through AT-SPI alone, as a screen
reader would: finds the sixteen cards, reads them by name, presses them by their
action, and reads the completion box. Run by screen_reader.sh, which starts the
game on a private display and bus.

screen_reader.py "SLOT_XS" "SLOT_YS" CARD
"""

import re
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

SLOT_XS = [int(x) for x in sys.argv[1].split()]
SLOT_YS = [int(y) for y in sys.argv[2].split()]
CARD = int(sys.argv[3])
ANIMALS = {"Eichhörnchen", "Schimpanse", "Elefant", "Fuchs", "Eisvogel", "Schildkröte", "Tiger", "Schwan"}
CARD_NAME = re.compile(r"Karte (\d+), (.+)")
COMPLETION = re.compile(r"Sehr gut! Benötigte Zeit: \d+:[0-5]\d Minuten\.")


class Failure(Exception):
    pass


def expect(condition, message):
    if not condition:
        raise Failure(message)


def pump_events():
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def wait_until(seconds, what, probe):
    """Runs probe, dispatching AT-SPI events meanwhile, until it gives a true value."""
    deadline = time.monotonic() + seconds
    while True:
        pump_events()
        result = probe()
        if result:
            return result
        if time.monotonic() > deadline:
            raise Failure(f"{what} within {seconds}s")
        time.sleep(0.05)


def children(accessible):
    # A child that goes while the children are listed (a box closing) is left out.
    listed = (accessible.get_child_at_index(i) for i in range(accessible.get_child_count()))
    return [child for child in listed if child is not None]


def descendants(accessible):
    for child in children(accessible):
        yield child
        yield from descendants(child)


def find(accessible, role, name=None):
    for candidate in descendants(accessible):
        if candidate.get_role() == role and (name is None or candidate.get_name() == name):
            return candidate
    return None


def states(accessible):
    return set(accessible.get_state_set().get_states())


def extents(accessible):
    box = accessible.get_extents(Atspi.CoordType.SCREEN)
    return (box.x, box.y, box.width, box.height)


def press(accessible):
    """Does the action a screen reader offers as the default one: "Press"."""
    names = [accessible.get_action_name(i) for i in range(accessible.get_n_actions())]
    expect("Press" in names, f"{accessible.get_name()} offers no press action, only {names}")
    accessible.do_action(names.index("Press"))


def the_game():
    desktop = Atspi.get_desktop(0)
    return wait_until(15, "the game never joined the accessibility bus", lambda: next(
        (app for app in children(desktop) if app.get_name() == "Tovrik"), None))


class Board:
    def __init__(self, window):
        self.panel = find(window, Atspi.Role.PANEL, "Karten")
        expect(self.panel is not None, "the window holds no panel named Karten")
        self.cards = children(self.panel)
        expect(len(self.cards) == 16, f"the board holds {len(self.cards)} cards, not 16")

    def name(self, number):
        return self.cards[number - 1].get_name()

    def shows(self, number):
        """What card NUMBER shows: "verdeckt", an animal or "gefunden"."""
        match = CARD_NAME.fullmatch(self.name(number))
        expect(match is not None and int(match.group(1)) == number,
               f"card {number} is named {self.name(number)!r}")
        return match.group(2)

    def names(self):
        return [self.name(number) for number in range(1, 17)]

    def press(self, number):
        press(self.cards[number - 1])

    def turn(self, number):
        """Presses a covered card and returns the animal its new name tells."""
        self.press(number)
        animal = self.shows(number)
        expect(animal in ANIMALS, f"card {number} turned shows {animal!r}, not an animal")
        expect(Atspi.StateType.SENSITIVE not in states(self.cards[number - 1]),
               f"card {number} can still be pressed while it is open")
        return animal

    def wait_for_end_of_attempt(self, first, second, matched):
        after = "gefunden" if matched else "verdeckt"
        wait_until(5, f"cards {first} and {second} did not become {after}",
                   lambda: self.shows(first) == after and self.shows(second) == after)


class NameEvents:
    """The name changes the game reports, by the name they report."""

    def __init__(self):
        self.seen = []
        self.listener = Atspi.EventListener.new(lambda event: self.seen.append(event.source.get_name()))
        self.listener.register("object:property-change:accessible-name")


def check_the_board_as_dealt(board):
    for number in range(1, 17):
        card = board.cards[number - 1]
        expect(card.get_role() == Atspi.Role.PUSH_BUTTON, f"card {number} is a {card.get_role_name()}")
        expect(board.shows(number) == "verdeckt", f"card {number} is named {board.name(number)!r} at start")
        row, column = divmod(number - 1, 4)
        slot = (SLOT_XS[column], SLOT_YS[row], CARD, CARD)
        expect(extents(card) == slot, f"card {number} lies at {extents(card)}, its slot at {slot}")
        expect({Atspi.StateType.SENSITIVE, Atspi.StateType.SHOWING} <= states(card),
               f"covered card {number} cannot be pressed")
        expect(Atspi.StateType.FOCUSABLE not in states(card), f"card {number} takes the keyboard focus")


def check_one_attempt_and_the_lock(board, events, known):
    """Turns cards 1 and 2, presses card 3 while they are open, and waits out the attempt."""
    first = board.turn(1)
    wait_until(5, "no name change reported the turn of card 1",
               lambda: f"Karte 1, {first}" in events.seen)
    second = board.turn(2)
    before = board.names()
    board.press(3)
    expect(board.names() == before, f"pressing card 3 while two are open changed {before} to {board.names()}")
    board.wait_for_end_of_attempt(1, 2, first == second)
    known.update({1: first, 2: second})
    return first == second


def play_to_the_end(board, known):
    """Turns cards by name until every pair is found, remembering what each showed."""
    def open_cards():
        return [n for n in range(1, 17) if board.shows(n) != "gefunden"]

    while open_cards():
        remaining = open_cards()
        pair = next(((a, b) for a in remaining for b in remaining
                     if a < b and known.get(a) and known.get(a) == known.get(b)), None)
        if pair:
            first, second = pair
            board.turn(first)
            board.turn(second)
        else:
            unknown = [n for n in remaining if n not in known]
            first = unknown[0]
            known[first] = board.turn(first)
            partner = next((n for n in remaining if n != first and known.get(n) == known[first]), None)
            second = partner if partner else unknown[1]
            known[second] = board.turn(second)
        board.wait_for_end_of_attempt(first, second, known[first] == known[second])


def completion_box(game):
    def box():
        for window in children(game):
            if window.get_role() in (Atspi.Role.DIALOG, Atspi.Role.ALERT):
                return window
        return None
    return wait_until(5, "no box opened after the last pair", box)


def main():
    game = the_game()
    window = find(game, Atspi.Role.FRAME, "Form1")
    expect(window is not None, "the game has no frame named Form1")
    events = NameEvents()
    board = Board(window)
    check_the_board_as_dealt(board)

    slider = find(window, Atspi.Role.SLIDER, "Schwierigkeit")
    expect(slider is not None, "no slider named Schwierigkeit")
    expect(slider.get_current_value() == 3, f"the slider stands at {slider.get_current_value()}, not 3 (Schwer)")
    expect(find(window, Atspi.Role.IMAGE, "Tovrik Tierpaare") is not None, "the logo is no image named Tovrik Tierpaare")

    known = {}
    check_one_attempt_and_the_lock(board, events, known)
    play_to_the_end(board, known)
    expect(all(board.shows(n) == "gefunden" for n in range(1, 17)), f"the board ends as {board.names()}")

    box = completion_box(game)
    texts = [label.get_name() for label in descendants(box) if label.get_role() == Atspi.Role.LABEL]
    expect(any(COMPLETION.fullmatch(text) for text in texts), f"the box reads {texts}")
    press(find(box, Atspi.Role.PUSH_BUTTON, "OK"))
    wait_until(5, "the box stayed open", lambda: completion_box_gone(game))
    press(find(window, Atspi.Role.PUSH_BUTTON, "Beenden"))
    print(f"played to the end: {texts}")


def completion_box_gone(game):
    try:
        return not any(window.get_role() in (Atspi.Role.DIALOG, Atspi.Role.ALERT) for window in children(game))
    except GLib.Error:
        # The box went while it was looked at; the next look tells.
        return False


if __name__ == "__main__":
    try:
        main()
    except (Failure, GLib.Error) as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        sys.exit(1)
