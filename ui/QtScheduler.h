// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Timer.h"

#include <QObject>

#include <unordered_map>

namespace tovrik {

// Runs the game's timers on Qt's event loop, so they keep firing inside the nested
// loop of a modal message box.
class QtScheduler final : public QObject, public Scheduler {
public:
    using QObject::QObject;

    Ticket schedule(std::chrono::milliseconds delay, Callback fire) override;
    void cancel(Ticket ticket) override;

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    std::unordered_map<int, Callback> m_callbacks;
};

} // namespace tovrik
