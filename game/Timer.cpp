// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Timer.h"

#include "Durations.h"

namespace tovrik {

// Keeps at most one ticket with the scheduler, held in m_pending and changed by arm and disarm
// alone. The ticket's callback captures this timer, so the destructor cancels it, and the
// scheduler must outlive the timer. The handler is looked up at each firing, so it may be set
// after enabling.
Timer::Timer(Scheduler &scheduler, std::chrono::milliseconds interval, bool enabled)
    : m_scheduler(scheduler), m_interval(interval)
{
    setEnabled(enabled);
}

Timer::~Timer()
{
    disarm();
}

void Timer::setOnTimer(std::function<void()> handler)
{
    m_onTimer = std::move(handler);
}

bool Timer::intervalAllowsEnabling() const
{
    return m_interval.count() >= 0 && m_interval <= kLongestTimerInterval;
}

void Timer::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    if (!enabled) {
        m_enabled = false;
        disarm();
        return;
    }
    if (!intervalAllowsEnabling())
        return;
    m_enabled = true;
    arm();
}

void Timer::setInterval(std::chrono::milliseconds interval)
{
    if (interval == m_interval)
        return;
    // Stored even when refused below, so setEnabled(true) keeps failing until a valid interval
    // arrives.
    m_interval = interval;
    if (!m_enabled)
        return;
    disarm();
    if (!intervalAllowsEnabling()) {
        m_enabled = false;
        return;
    }
    arm();
}

void Timer::arm()
{
    if (m_interval.count() == 0)
        return;
    m_pending = m_scheduler.scheduleRepeating(m_interval, [this] {
        if (m_onTimer)
            m_onTimer();
    });
}

void Timer::disarm()
{
    if (m_pending) {
        m_scheduler.cancel(*m_pending);
        m_pending.reset();
    }
}

} // namespace tovrik
