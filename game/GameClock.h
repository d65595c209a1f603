// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace tovrik {

// Minutes and seconds counted one tick at a time, whatever time really passed.
class GameClock {
public:
    void reset();
    void tick();

    int seconds() const { return m_seconds; }
    int minutes() const { return m_minutes; }
    // "m:ss"; empty until the first tick.
    const QString &text() const { return m_text; }

private:
    int m_seconds = 0;
    int m_minutes = 0;
    QString m_text;
};

} // namespace tovrik
