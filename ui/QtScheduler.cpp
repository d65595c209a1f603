// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "QtScheduler.h"

#include <QTimerEvent>

#include <algorithm>
#include <utility>

namespace tovrik {

Scheduler::Ticket QtScheduler::schedule(std::chrono::milliseconds delay, Callback fire)
{
    const Ticket ticket = ++m_lastTicket;
    const Clock::time_point now = Clock::now();
    // The running callback's Qt timer times out next at its last timeout plus its
    // interval. That is the delay from now only if the firing came on time and the
    // callback was quick; else the interval starts now, as a late firing is not made up.
    const auto running = find(m_firing);
    if (running != m_pending.end() && running->delay == delay && now - running->due < kOnTime) {
        running->ticket = ticket;
        running->due += delay;
        running->fire = std::move(fire);
        return ticket;
    }
    m_pending.push_back({ticket, startTimer(delay, Qt::PreciseTimer), delay, now + delay, std::move(fire)});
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
    const Callback fire = std::exchange(pending->fire, nullptr);
    const Ticket outer = std::exchange(m_firing, ticket);
    fire();
    m_firing = outer;
    // One-shot: unless a new ticket took the Qt timer over, it ends here.
    cancel(ticket);
}

std::vector<QtScheduler::Pending>::iterator QtScheduler::find(Ticket ticket)
{
    return std::find_if(m_pending.begin(), m_pending.end(), [ticket](const Pending &p) { return p.ticket == ticket; });
}

} // namespace tovrik
