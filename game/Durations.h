// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <chrono>

namespace tovrik {

using namespace std::chrono_literals;

// Every fixed span of time the game knows about.
inline constexpr std::chrono::milliseconds kClockTick = 1000ms;
inline constexpr std::chrono::milliseconds kPairPause = 2000ms;
// The reveal delay of each difficulty, for slider values 1 ("Leicht"), 2 ("Mittel")
// and 3 ("Schwer"); the difficulty file holds it in decimal.
inline constexpr std::array<std::chrono::milliseconds, 3> kRevealDelays{5000ms, 2500ms, 1000ms};
// Timer1's interval until the difficulty file replaces it at start.
inline constexpr std::chrono::milliseconds kTimer1DesignInterval = 2000ms;
// The largest interval a timer accepts; anything above (or below 0) never fires.
inline constexpr std::chrono::milliseconds kLongestTimerInterval{2147483647};

} // namespace tovrik
