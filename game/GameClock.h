// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <optional>

namespace tovrik {

// Minutes and seconds counted one tick at a time, whatever time really passed.
class GameClock {
public:
    void reset();
    void tick();

    // "m:ss" as the last tick wrote it; empty until the first tick. Built when read,
    // since the clock ticks every second and is read once a game.
    QString text() const;

private:
    struct Reading {
        int minutes;
        int seconds;
    };

    int m_seconds = 0;
    int m_minutes = 0;
    // A reset leaves the text as it is until the next tick.
    std::optional<Reading> m_lastTick;
};

} // namespace tovrik
