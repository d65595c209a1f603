// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

namespace tovrik {

// Callbacks every interval. The window backs this with Qt's event loop; tests back
// it with a virtual clock they advance by hand.
class Scheduler {
public:
    using Callback = std::function<void()>;
    using Ticket = std::uint64_t;

    virtual ~Scheduler() = default;
    // Fires every interval until cancelled. A firing that came late, or whose callback
    // ran long, is not made up: the next interval then starts when the callback is done.
    virtual Ticket scheduleRepeating(std::chrono::milliseconds interval, Callback fire) = 0;
    // Stops the ticket at once, also inside its own callback; a ticket that was
    // cancelled already stops nothing.
    virtual void cancel(Ticket ticket) = 0;
};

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
