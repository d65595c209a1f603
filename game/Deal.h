// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <functional>
#include <random>

namespace tovrik {

class Board;

// The generator the deal draws from; seed() is called once per deal, before the shuffle.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void seed() = 0;
    virtual std::uint32_t next() = 0;
};

// Seeded from a high-resolution clock mixed with its own next value, so two starts
// of the program give different deals.
class ClockSeededRandom final : public RandomSource {
public:
    using TickSource = std::function<std::uint64_t()>;
    static std::uint64_t highResolutionTicks();

    explicit ClockSeededRandom(TickSource ticks = highResolutionTicks);
    void seed() override;
    std::uint32_t next() override;

private:
    TickSource m_ticks;
    std::mt19937 m_engine;
};

// A random index below 16: the top four bits of a 32-bit draw.
constexpr int drawIndexBelow16(std::uint32_t draw) { return static_cast<int>(draw >> 28); }

// Moves the sixteen faces to shuffled slots, each cover onto its face. Each of the
// sixteen steps swaps entry j with one drawn from all sixteen entries.
void KartenPermutieren(Board &board, RandomSource &random);

} // namespace tovrik
