// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Board.h"
#include "GameClock.h"
#include "Timer.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

namespace tovrik {

class RandomSource;

enum class Phase {
    Ready,     // no card of an attempt is open
    OneOpen,   // the first card of an attempt is open
    PairPause, // two partners are open; their pair timer runs
    Reveal,    // two strangers are open; Timer1 runs
};

// The rules of one game: picking, matching, the pauses and the clock.
class Game : public QObject {
    Q_OBJECT

public:
    explicit Game(Scheduler &scheduler, QObject *parent = nullptr);
    ~Game() override;

    // The start of a game, after the difficulty was read: reveal delay, clock reset, deal.
    void start(std::chrono::milliseconds revealDelay, RandomSource &random);

    // The pick of cover Image17 … Image32 (Image17event … Image32event).
    void ImageEvent(int cover);
    // The end of the pause of pair 1 … 8 (Paarung1_TimerTimer … Paarung8_TimerTimer).
    void PaarungTimerTimer(int pair);
    // The end of the reveal delay.
    void Timer1Timer();
    // One tick of the hidden clock.
    void ClockTimer();

    // Closing the window: nothing fires afterwards.
    void stopAllTimers();

    const Board &board() const { return m_board; }
    Phase phase() const { return m_phase; }
    bool Erstegewaehlt() const { return m_phase == Phase::OneOpen; }
    int Punktestand() const { return m_punktestand; }
    const GameClock &clock() const { return m_clock; }

    Timer &Timer1() { return *m_timer1; }
    Timer &PaarungTimer(int pair) { return *m_pairTimers[pair]; }

signals:
    // The listed controls moved, were lifted, shown, locked or emptied.
    void controlsChanged(const QList<int> &controls);
    // The eighth pair has vanished, after the time the clock text gives ("m:ss").
    void completed(const QString &clockText);

private:
    Board m_board;
    Phase m_phase = Phase::Ready;
    int m_punktestand = 0;
    GameClock m_clock;
    std::unique_ptr<Timer> m_clockTimer;
    std::unique_ptr<Timer> m_timer1;
    Numbered<std::unique_ptr<Timer>, Board::kPairs> m_pairTimers;
};

} // namespace tovrik
