// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Board.h"

#include <algorithm>

namespace tovrik {

// Holds the card layout and the state of the covers. Nothing stores a slot number: a card's slot
// follows from its coordinates, so faceOnSlot compares each face's position with the slot table.
Board::Board()
{
    for (int face = 1; face <= kCards; ++face) {
        control(face).position = kSlots.at(face - 1);
        control(coverOf(face)).position = kSlots.at(face - 1);
    }
}

int Board::slotAt(Position position)
{
    const auto found = std::find(kSlots.cbegin(), kSlots.cend(), position);
    // The index counts from 0 and slots from 1: {376, 336} at index 5 is slot 6.
    return found == kSlots.cend() ? 0 : int(found - kSlots.cbegin()) + 1;
}

int Board::faceOnSlot(int slot) const
{
    for (int face = 1; face <= kCards; ++face) {
        if (slotAt(control(face).position) == slot)
            return face;
    }
    return 0;
}

void Board::AlleZudecken()
{
    for (int cover = kFirstCover; cover <= kLastCover; ++cover) {
        // AlleEnabled unlocks removed covers too, so staying invisible is what makes
        // Game::ImageEvent refuse them.
        if (!control(cover).removed)
            control(cover).visible = true;
    }
}

void Board::AlleDisabled()
{
    for (int cover = kFirstCover; cover <= kLastCover; ++cover)
        control(cover).enabled = false;
}

void Board::AlleEnabled()
{
    for (int cover = kFirstCover; cover <= kLastCover; ++cover)
        control(cover).enabled = true;
}

} // namespace tovrik
