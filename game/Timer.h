// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Scheduler.h"

#include <chrono>
#include <functional>
#include <optional>

namespace tovrik {

// A repeating timer with the rules the game relies on:
// - it fires only while enabled, every interval, until disabled;
// - enabling an enabled timer does not restart it;
// - disabling it (also inside its own handler) stops it at once;
// - a new interval restarts an enabled timer, the same interval changes nothing;
// - an interval of 0 never fires but the timer counts as enabled; a negative one
//   or one above 2147483647 ms never fires and leaves the timer disabled;
// - a late firing is not made up: the next interval starts when the handler is done.
class Timer {
public:
    Timer(Scheduler &scheduler, std::chrono::milliseconds interval, bool enabled = false);
    ~Timer();
    Timer(const Timer &) = delete;
    Timer &operator=(const Timer &) = delete;

    void setOnTimer(std::function<void()> handler);

    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }

    void setInterval(std::chrono::milliseconds interval);

private:
    bool intervalAllowsEnabling() const;
    void arm();
    void disarm();

    Scheduler &m_scheduler;
    std::chrono::milliseconds m_interval;
    bool m_enabled = false;
    std::optional<Scheduler::Ticket> m_pending;
    std::function<void()> m_onTimer;
};

} // namespace tovrik
