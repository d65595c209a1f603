// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "VirtualScheduler.h"

#include <algorithm>

namespace tovrik::test {

Scheduler::Ticket VirtualScheduler::scheduleRepeating(std::chrono::milliseconds interval, Callback fire)
{
    const Ticket ticket = ++m_lastTicket;
    m_live.emplace(ticket, Repeating{interval, std::move(fire)});
    queue(ticket, m_now);
    return ticket;
}

void VirtualScheduler::queue(Ticket ticket, std::chrono::milliseconds from)
{
    m_queue.emplace(Due{from + m_live.at(ticket).interval, ++m_lastQueued}, ticket);
}

void VirtualScheduler::cancel(Ticket ticket)
{
    m_live.erase(ticket);
    const auto queued = std::find_if(m_queue.begin(), m_queue.end(),
                                     [ticket](const auto &entry) { return entry.second == ticket; });
    if (queued != m_queue.end())
        m_queue.erase(queued);
}

void VirtualScheduler::advance(std::chrono::milliseconds span)
{
    const auto end = m_now + span;
    while (!m_queue.empty() && m_queue.begin()->first.first <= end) {
        const auto due = m_queue.extract(m_queue.begin());
        m_now = due.key().first;
        const Ticket ticket = due.mapped();
        // A copy: the callback may cancel its own ticket.
        const Callback fire = m_live.at(ticket).fire;
        fire();
        // The next interval starts when the callback is done, which a box opened
        // inside it may have moved on.
        if (m_live.count(ticket) != 0)
            queue(ticket, m_now);
    }
    // A callback may have advanced the clock further (a box opened inside it).
    m_now = std::max(m_now, end);
}

} // namespace tovrik::test
