// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Game.h"

#include "Deal.h"
#include "Durations.h"

namespace tovrik {

namespace {

QList<int> allControls()
{
    QList<int> controls;
    for (int control : Board::controlNumbers())
        controls.append(control);
    return controls;
}

QList<int> allCovers()
{
    QList<int> covers;
    for (int cover : Board::coverNumbers())
        covers.append(cover);
    return covers;
}

} // namespace

Game::Game(Scheduler &scheduler, QObject *parent)
    : QObject(parent),
      m_clockTimer(std::make_unique<Timer>(scheduler, kClockTick, true)),
      m_timer1(std::make_unique<Timer>(scheduler, kTimer1DesignInterval))
{
    m_clockTimer->setOnTimer([this] { ClockTimer(); });
    m_timer1->setOnTimer([this] { Timer1Timer(); });
    for (int pair : Board::pairNumbers()) {
        auto &timer = m_pairTimers[pair];
        timer = std::make_unique<Timer>(scheduler, kPairPause);
        // The pair number is captured by value, so each timer ends the pause of its own pair.
        timer->setOnTimer([this, pair] { PaarungTimerTimer(pair); });
    }
}

Game::~Game() = default;

void Game::start(std::chrono::milliseconds revealDelay, RandomSource &random)
{
    m_timer1->setInterval(revealDelay);
    m_clock.reset();
    m_phase = Phase::Ready;
    KartenPermutieren(m_board, random);
    emit controlsChanged(allControls());
}

// The first pick leaves the other covers enabled; the second locks them all and starts one pause,
// which ends in PaarungTimerTimer or Timer1Timer. Picking cover 17 and then 25 starts the timer of
// pair (25 - 1) % 8 + 1 = 1.
void Game::ImageEvent(int cover)
{
    CardControl &picked = m_board.control(cover);
    if (!picked.visible || !picked.enabled)
        return; // a lifted or locked cover takes no click

    picked.visible = false;
    if (m_phase == Phase::OneOpen) {
        m_board.AlleDisabled();
        // A removed pair has both covers lifted and takes no pick, so a lifted partner here can
        // only be the attempt's first card. That card's number need not be remembered.
        if (!m_board.control(Board::partnerCover(cover)).visible) {
            PaarungTimer(Board::pairOf(cover)).setEnabled(true);
            m_phase = Phase::PairPause;
        } else {
            m_timer1->setEnabled(true);
            m_phase = Phase::Reveal;
        }
    } else {
        m_phase = Phase::OneOpen;
    }
    // Locking changes no cover's look: only the lifted one needs redrawing.
    emit controlsChanged({cover});
}

void Game::PaarungTimerTimer(int pair)
{
    const int face = pair;
    const int partnerFace = pair + Board::kPairs;
    // For pair 3 these are covers 19 and 27 and faces 3 and 11. The covers are already invisible,
    // and the mark keeps AlleZudecken from showing them again.
    for (int control : {Board::coverOf(face), Board::coverOf(partnerFace), face, partnerFace})
        m_board.control(control).removed = true;
    m_board.AlleEnabled();
    PaarungTimer(pair).setEnabled(false);
    ++m_punktestand;
    m_phase = Phase::Ready;
    emit controlsChanged(allCovers() + QList<int>{face, partnerFace});

    // Sent last, so a receiver finds the score, phase and board already updated.
    if (m_punktestand == Board::kPairs)
        emit completed(m_clock.text());
}

void Game::Timer1Timer()
{
    // Only the two strangers are lifted without being removed, so showing every unremoved cover
    // turns back just these.
    m_board.AlleZudecken();
    m_timer1->setEnabled(false);
    m_board.AlleEnabled();
    m_phase = Phase::Ready;
    emit controlsChanged(allCovers());
}

void Game::ClockTimer()
{
    m_clock.tick();
}

void Game::stopAllTimers()
{
    m_clockTimer->setEnabled(false);
    m_timer1->setEnabled(false);
    for (auto &timer : m_pairTimers)
        timer->setEnabled(false);
}

} // namespace tovrik
