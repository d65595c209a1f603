// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "VirtualScheduler.h"

#include <algorithm>

namespace tovrik::test {

Scheduler::Ticket VirtualScheduler::schedule(std::chrono::milliseconds delay, Callback fire)
{
    const Ticket ticket = m_nextTicket++;
    m_queue.emplace(std::make_pair(m_now + delay, ticket), std::move(fire));
    return ticket;
}

void VirtualScheduler::cancel(Ticket ticket)
{
    for (auto it = m_queue.begin(); it != m_queue.end(); ++it) {
        if (it->first.second == ticket) {
            m_queue.erase(it);
            return;
        }
    }
}

void VirtualScheduler::advance(std::chrono::milliseconds span)
{
    const auto end = m_now + span;
    while (!m_queue.empty() && m_queue.begin()->first.first <= end) {
        auto due = m_queue.extract(m_queue.begin());
        m_now = due.key().first;
        due.mapped()();
    }
    // A callback may have advanced the clock further (a box opened inside it).
    m_now = std::max(m_now, end);
}

} // namespace tovrik::test
