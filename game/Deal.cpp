// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Deal.h"

#include "Board.h"

#include <array>
#include <chrono>
#include <utility>

namespace tovrik {

std::uint64_t ClockSeededRandom::highResolutionTicks()
{
    return static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

ClockSeededRandom::ClockSeededRandom(TickSource ticks) : m_ticks(std::move(ticks)) {}

void ClockSeededRandom::seed()
{
    const std::uint64_t ticks = m_ticks();
    // Both halves of the count reach the 32-bit seed: ticks 0x500000003 fold to 3 ^ 5 = 6.
    const auto folded = static_cast<std::uint32_t>(ticks ^ (ticks >> 32));
    // The engine's draw is evaluated before the reseeding, so a later seed() also depends on the
    // state left by the earlier one, even at an equal tick count.
    m_engine.seed(folded ^ static_cast<std::uint32_t>(m_engine()));
}

std::uint32_t ClockSeededRandom::next()
{
    return static_cast<std::uint32_t>(m_engine());
}

void KartenPermutieren(Board &board, RandomSource &random)
{
    std::array<int, Board::kCards> xs{};
    std::array<int, Board::kCards> ys{};
    // The draws are indices 0 … 15: face k's position is at index k - 1.
    for (int face : Board::faceNumbers()) {
        xs.at(indexOfNumber(face)) = board.control(face).position.x;
        ys.at(indexOfNumber(face)) = board.control(face).position.y;
    }

    random.seed();
    for (int j = Board::kCards - 1; j >= 0; --j) {
        // A draw of 0xA0000000 gives index 10; j itself may be drawn, and the swaps then change
        // nothing.
        const int drawn = drawIndexBelow16(random.next());
        // Both arrays swap the same indices, so each x keeps its y and the faces only exchange
        // positions they already had.
        std::swap(xs.at(j), xs.at(drawn));
        std::swap(ys.at(j), ys.at(drawn));
    }

    for (int face : Board::faceNumbers()) {
        const Position slot{xs.at(indexOfNumber(face)), ys.at(indexOfNumber(face))};
        board.control(face).position = slot;
        board.control(Board::coverOf(face)).position = slot;
    }
}

} // namespace tovrik
