// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Timer.h"

#include <chrono>
#include <map>
#include <utility>

namespace tovrik::test {

// A scheduler on virtual time: nothing fires until the test advances the clock.
class VirtualScheduler final : public Scheduler {
public:
    Ticket schedule(std::chrono::milliseconds delay, Callback fire) override;
    void cancel(Ticket ticket) override;

    // Runs everything due up to now + span, in time order, then sets now to that.
    void advance(std::chrono::milliseconds span);
    std::chrono::milliseconds now() const { return m_now; }
    std::size_t pending() const { return m_queue.size(); }

private:
    // Ordered by due time, then by scheduling order.
    std::map<std::pair<std::chrono::milliseconds, Ticket>, Callback> m_queue;
    std::chrono::milliseconds m_now{0};
    Ticket m_nextTicket = 1;
};

} // namespace tovrik::test
