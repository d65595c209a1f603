// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <algorithm>
#include <array>
#include <chrono>
#include <optional>

namespace tovrik {

using namespace std::chrono_literals;

// One level of difficulty: where the slider stands for it, how long two different
// cards stay open, and the name the label and the screen reader give it.
struct DifficultyLevel {
    int sliderPosition;
    std::chrono::milliseconds revealDelay;
    const char16_t *name;
};

// From the easiest to the hardest; the difficulty file holds the delay in decimal.
inline constexpr std::array<DifficultyLevel, 3> kDifficultyLevels{{
    {1, 5000ms, u"Leicht"},
    {2, 2500ms, u"Mittel"},
    {3, 1000ms, u"Schwer"},
}};
inline constexpr const DifficultyLevel &kEasiest = kDifficultyLevels.front();
inline constexpr const DifficultyLevel &kHardest = kDifficultyLevels.back();

// The level at a slider position; the nearest level stands in for one outside the range.
constexpr const DifficultyLevel &levelAt(int sliderPosition)
{
    const int position = std::clamp(sliderPosition, kEasiest.sliderPosition, kHardest.sliderPosition);
    return kDifficultyLevels.at(static_cast<std::size_t>(position - kEasiest.sliderPosition));
}

// The slider position of the level with this delay; none for any other delay.
constexpr std::optional<int> sliderPositionFor(std::chrono::milliseconds revealDelay)
{
    for (const DifficultyLevel &level : kDifficultyLevels) {
        if (level.revealDelay == revealDelay)
            return level.sliderPosition;
    }
    return std::nullopt;
}

} // namespace tovrik
