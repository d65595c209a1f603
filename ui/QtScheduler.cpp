// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "QtScheduler.h"

#include <QTimerEvent>

#include <algorithm>
#include <utility>

namespace tovrik {

Scheduler::Ticket QtScheduler::scheduleRepeating(std::chrono::milliseconds interval, Callback fire)
{
    const Ticket ticket = ++m_lastTicket;
    m_pending.push_back({ticket, startTimer(interval, Qt::PreciseTimer), interval, Clock::now() + interval,
                         std::move(fire)});
    return ticket;
}

void QtScheduler::cancel(Ticket ticket)
{
    const auto pending = find(ticket);
    if (pending == m_pending.end())
        return;
    killTimer(pending->timerId);
    m_pending.erase(pending);
}

void QtScheduler::timerEvent(QTimerEvent *event)
{
    const auto pending = std::find_if(m_pending.begin(), m_pending.end(),
                                      [id = event->timerId()](const Pending &p) { return p.timerId == id; });
    if (pending == m_pending.end())
        return;
    const Ticket ticket = pending->ticket;
    // Moved out, since the callback may schedule more and move the vector.
    Callback fire = std::exchange(pending->fire, nullptr);
    fire();
    const auto running = find(ticket);
    if (running == m_pending.end())
        return;
    running->fire = std::move(fire);
    // The Qt timer times out next at its last timeout plus the interval. That is the
    // interval from now only if the firing came on time and the callback was quick;
    // else the interval starts anew now.
    const Clock::time_point now = Clock::now();
    if (now - running->due < kOnTime) {
        running->due += running->interval;
        return;
    }
    killTimer(running->timerId);
    running->timerId = startTimer(running->interval, Qt::PreciseTimer);
    running->due = now + running->interval;
}

std::vector<QtScheduler::Pending>::iterator QtScheduler::find(Ticket ticket)
{
    return std::find_if(m_pending.begin(), m_pending.end(), [ticket](const Pending &p) { return p.ticket == ticket; });
}

} // namespace tovrik
