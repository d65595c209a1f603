// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Timer.h"

#include <QObject>

#include <chrono>
#include <vector>

namespace tovrik {

// Runs the game's timers on Qt's event loop, so they keep firing inside the nested
// loop of a modal message box.
//
// A Timer schedules its next firing, with the same delay, as the last thing its
// callback does. Killing a Qt timer and starting another for that would cost an idle
// game more than the clock's tick, so the Qt timer keeps running while its callback
// runs and passes to such a ticket. Qt does not deliver a timer's event again before
// its handler returns, so a ticket that took it over fires after the callback is done.
class QtScheduler final : public QObject, public Scheduler {
public:
    using QObject::QObject;

    // A firing whose callback is done within this span after the due time counts as on
    // time. Qt rounds each wait up to a whole millisecond, Linux ends a wait of a second
    // up to another millisecond late, and a busy machine wakes the program later still:
    // the clock's ticks arrive 1 to 4 ms after their due time.
    static constexpr std::chrono::milliseconds kOnTime{5};

    Ticket schedule(std::chrono::milliseconds delay, Callback fire) override;
    // Inside the ticket's own callback this also stops the Qt timer kept running for it.
    void cancel(Ticket ticket) override;

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    using Clock = std::chrono::steady_clock;

    struct Pending {
        Ticket ticket;
        int timerId;
        std::chrono::milliseconds delay;
        Clock::time_point due;
        Callback fire; // empty while it runs
    };

    std::vector<Pending>::iterator find(Ticket ticket);

    // A handful at most; a vector keeps the tick free of allocations.
    std::vector<Pending> m_pending;
    // Tickets are never reused, unlike Qt's timer ids: a stale one cancels nothing.
    Ticket m_lastTicket = 0;
    // The ticket whose callback runs now, 0 if none.
    Ticket m_firing = 0;
};

} // namespace tovrik
