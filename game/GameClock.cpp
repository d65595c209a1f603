// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "GameClock.h"

namespace tovrik {

// Counts minutes and seconds, and keeps the reading of the last tick separately for text(), which
// is empty before the first tick.
void GameClock::reset()
{
    m_seconds = 0;
    m_minutes = 0;
}

void GameClock::tick()
{
    ++m_seconds;
    // The tick after 0:59 gives 1:00.
    if (m_seconds % 60 == 0) {
        ++m_minutes;
        m_seconds = 0;
    }
    m_lastTick = Reading{m_minutes, m_seconds};
}

QString GameClock::text() const
{
    if (!m_lastTick)
        return {};
    return QStringLiteral("%1:%2").arg(m_lastTick->minutes).arg(m_lastTick->seconds, 2, 10, QLatin1Char('0'));
}

} // namespace tovrik
