// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>

namespace tovrik {

using namespace std::chrono_literals;

// Every fixed span of time the game knows about; the reveal delays are the
// difficulty levels' (Difficulty.h).
inline constexpr std::chrono::milliseconds kClockTick = 1000ms;
inline constexpr std::chrono::milliseconds kPairPause = 2000ms;
// Timer1's interval until the difficulty file replaces it at start.
inline constexpr std::chrono::milliseconds kTimer1DesignInterval = 2000ms;
// The largest interval a timer accepts; anything above (or below 0) never fires.
inline constexpr std::chrono::milliseconds kLongestTimerInterval{2147483647};

} // namespace tovrik
