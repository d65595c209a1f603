// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Scheduler.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <utility>

namespace tovrik::test {

// A scheduler on virtual time: nothing fires until the test advances the clock.
class VirtualScheduler final : public Scheduler {
public:
    Ticket scheduleRepeating(std::chrono::milliseconds interval, Callback fire) override;
    void cancel(Ticket ticket) override;

    // Runs everything due up to now + span, in time order, then sets now to that.
    void advance(std::chrono::milliseconds span);
    std::chrono::milliseconds now() const { return m_now; }
    std::size_t pending() const { return m_queue.size(); }

private:
    struct Repeating {
        std::chrono::milliseconds interval;
        Callback fire;
    };
    using Due = std::pair<std::chrono::milliseconds, std::uint64_t>;

    void queue(Ticket ticket, std::chrono::milliseconds from);

    // Ordered by due time, then by the order the firings were queued in.
    std::map<Due, Ticket> m_queue;
    std::map<Ticket, Repeating> m_live;
    std::chrono::milliseconds m_now{0};
    Ticket m_lastTicket = 0;
    std::uint64_t m_lastQueued = 0;
};

} // namespace tovrik::test
