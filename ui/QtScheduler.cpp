// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "QtScheduler.h"

#include <QTimerEvent>

namespace tovrik {

Scheduler::Ticket QtScheduler::schedule(std::chrono::milliseconds delay, Callback fire)
{
    const int id = startTimer(delay, Qt::PreciseTimer);
    m_callbacks.emplace(id, std::move(fire));
    return static_cast<Ticket>(id);
}

void QtScheduler::cancel(Ticket ticket)
{
    const int id = static_cast<int>(ticket);
    if (m_callbacks.erase(id) > 0)
        killTimer(id);
}

void QtScheduler::timerEvent(QTimerEvent *event)
{
    const auto found = m_callbacks.find(event->timerId());
    if (found == m_callbacks.end())
        return;
    // One-shot: the game's Timer arms the next interval itself.
    killTimer(event->timerId());
    Callback fire = std::move(found->second);
    m_callbacks.erase(found);
    fire();
}

} // namespace tovrik
