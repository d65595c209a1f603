// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

#include <chrono>

namespace tovrik::test {

// The events of one random sequence and the first rule it broke.
class PlayStory {
public:
    void log(std::chrono::milliseconds at, const QString &event)
    {
        m_events << QStringLiteral("[%1 ms] %2").arg(at.count()).arg(event);
    }

    // Only the first broken rule counts: what follows may be its consequence.
    void fail(std::chrono::milliseconds at, const QString &what)
    {
        if (m_failure.isEmpty())
            m_failure = QStringLiteral("at %1 ms: %2").arg(at.count()).arg(what);
    }

    bool broken() const { return !m_failure.isEmpty(); }
    const QString &failure() const { return m_failure; }
    const QStringList &events() const { return m_events; }

private:
    QStringList m_events;
    QString m_failure;
};

} // namespace tovrik::test
