// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Timer.h"

#include "Durations.h"

namespace tovrik {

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
    m_pending = m_scheduler.schedule(m_interval, [this] { fire(); });
}

void Timer::disarm()
{
    if (m_pending) {
        m_scheduler.cancel(*m_pending);
        m_pending.reset();
    }
}

void Timer::fire()
{
    // The firing ticket stays pending through the handler: disabling the timer there
    // cancels it, so the scheduler lets go of it before a box opened by the handler waits.
    const std::optional<Scheduler::Ticket> firing = m_pending;
    if (m_onTimer)
        m_onTimer();
    // Re-armed unless the handler disabled the timer or restarted it with a new interval.
    if (m_pending == firing) {
        m_pending.reset();
        arm();
    }
}

} // namespace tovrik
