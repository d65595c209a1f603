// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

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

} // namespace tovrik
