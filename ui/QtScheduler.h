// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Scheduler.h"

#include <QObject>

#include <chrono>
#include <vector>

namespace tovrik {

// Runs the game's timers on Qt's event loop, so they keep firing inside the nested
// loop of a modal message box. Each ticket keeps one Qt timer running for as long as
// its firings come on time, so an idle game's tick costs one wake-up and nothing more.
class QtScheduler final : public QObject, public Scheduler {
public:
    using QObject::QObject;

    // A firing whose callback is done within this span after the due time counts as on
    // time. Qt rounds each wait up to a whole millisecond, Linux ends a wait of a second
    // up to another millisecond late, and a busy machine wakes the program later still:
    // the clock's ticks arrive 1 to 4 ms after their due time.
    static constexpr std::chrono::milliseconds kOnTime{5};

    Ticket scheduleRepeating(std::chrono::milliseconds interval, Callback fire) override;
    void cancel(Ticket ticket) override;

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    using Clock = std::chrono::steady_clock;

    struct Pending {
        Ticket ticket;
        int timerId;
        std::chrono::milliseconds interval;
        Clock::time_point due;
        Callback fire; // empty while it runs
    };

    std::vector<Pending>::iterator find(Ticket ticket);

    // A handful at most; a vector keeps the tick free of allocations.
    std::vector<Pending> m_pending;
    // Tickets are never reused, unlike Qt's timer ids: a stale one cancels nothing.
    Ticket m_lastTicket = 0;
};

} // namespace tovrik
