// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Numbered.h"

#include <array>

namespace tovrik {

struct Position {
    int x = 0;
    int y = 0;
    friend bool operator==(const Position &, const Position &) = default;
};

// The state the rules keep of one picture control (a face or a cover).
struct CardControl {
    Position position;
    bool visible = true;
    bool enabled = true;
    // The picture was emptied (its width set to 0): the control draws nothing.
    bool removed = false;
};

// Sixteen cards: face k (control k) under cover 16+k. Faces k and k+8 form pair k,
// and their covers are partners. Control numbers are those of the window definition.
class Board {
public:
    static constexpr int kPairs = 8;
    static constexpr int kCards = 16;
    static constexpr int kFirstCover = kCards + 1;
    static constexpr int kLastCover = 2 * kCards;
    static constexpr int kCardSize = 200;

    // Slot k (top-left corner of card k at design time), row by row.
    static constexpr Numbered<Position, kCards> kSlots{std::array<Position, kCards>{{
        {152, 112}, {376, 112}, {608, 112}, {840, 112},
        {152, 336}, {376, 336}, {608, 336}, {840, 336},
        {152, 568}, {376, 568}, {608, 568}, {840, 568},
        {152, 800}, {376, 800}, {608, 800}, {840, 800},
    }}};

    static constexpr auto faceNumbers() { return numbersFrom(1, kCards); }
    static constexpr auto coverNumbers() { return numbersFrom(kFirstCover, kLastCover); }
    static constexpr auto controlNumbers() { return numbersFrom(1, kLastCover); }
    static constexpr auto slotNumbers() { return numbersFrom(1, kCards); }
    static constexpr auto pairNumbers() { return numbersFrom(1, kPairs); }

    static constexpr bool isCover(int control) { return control >= kFirstCover && control <= kLastCover; }
    static constexpr int coverOf(int face) { return face + kCards; }
    // The pair of a face or a cover.
    static constexpr int pairOf(int control) { return (control - 1) % kPairs + 1; }
    static constexpr int partnerCover(int cover)
    {
        return cover < kFirstCover + kPairs ? cover + kPairs : cover - kPairs;
    }

    // Every card on its design slot, covered, enabled, with its picture.
    Board();

    // Slot 1 … 16 at a position, or 0 where there is none.
    static int slotAt(Position position);
    // The face the deal laid on a slot.
    int faceOnSlot(int slot) const;

    CardControl &control(int number) { return m_controls[number]; }
    const CardControl &control(int number) const { return m_controls[number]; }

    // Shows every cover that still has its picture; a found pair stays lifted.
    void AlleZudecken();
    // Locks every cover without changing its look.
    void AlleDisabled();
    void AlleEnabled();

private:
    Numbered<CardControl, kLastCover> m_controls;
};

} // namespace tovrik
