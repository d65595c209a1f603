// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Board.h"

namespace tovrik {

Board::Board()
{
    for (int face : faceNumbers()) {
        control(face).position = kSlots[face];
        control(coverOf(face)).position = kSlots[face];
    }
}

int Board::slotAt(Position position)
{
    return kSlots.numberOf(position);
}

// Compares current positions instead of keeping an index, so the answer follows the deal; 0 means
// that no face lies there.
int Board::faceOnSlot(int slot) const
{
    for (int face : faceNumbers()) {
        if (slotAt(control(face).position) == slot)
            return face;
    }
    return 0;
}

void Board::AlleZudecken()
{
    for (int cover : coverNumbers()) {
        if (!control(cover).removed)
            control(cover).visible = true;
    }
}

void Board::AlleDisabled()
{
    for (int cover : coverNumbers())
        control(cover).enabled = false;
}

void Board::AlleEnabled()
{
    // Covers of found pairs are unlocked too, but stay unpickable because Game::ImageEvent also
    // wants a visible cover.
    for (int cover : coverNumbers())
        control(cover).enabled = true;
}

} // namespace tovrik
