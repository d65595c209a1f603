// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "PlayStory.h"
#include "WindowFixture.h"

#include <QPoint>

#include <chrono>
#include <optional>

namespace tovrik::test {

// Checks the rules of the game on a window that random play drives, working them
// out from the board and the clock, never from the code under test. Every broken
// rule goes into the story; nothing throws.
class RuleChecker {
public:
    RuleChecker(Window &window, std::chrono::milliseconds revealDelay, PlayStory &story);

    // After every event: the board, the lock, the colours, the score and the clock.
    void checkRules();
    // Only the hovered control takes pointer events; a shown, enabled cover under
    // the pointer turns orange at once.
    void checkHoverAfterMove(QPoint point);
    void checkNothingHoveredAfterLeaving();
    // A box opens or closes; timers fire while it is open.
    void boxOpens(const QString &text);
    void boxCloses();
    int openBoxes() const { return m_openBoxes; }
    bool completionShown() const { return m_completionShown; }
    // After "Beenden" (no slider) or "Neues Spiel" with the slider it stored.
    void checkNothingRunsAfterClosing(std::optional<int> newGameSlider);
    // Paints the window once and compares every square with the board.
    void checkWhatThePlayerSees();

    // How long the current pause or reveal has left, if the board is locked.
    std::optional<std::chrono::milliseconds> lockLeft() const;

private:
    std::chrono::milliseconds now() const { return m_window.scheduler.now(); }
    void fail(const QString &what) { m_story.fail(now(), what); }
    const Board &board() const { return m_window.form->game().board(); }
    const Game &game() const { return m_window.form->game(); }
    const CardCanvas &canvas() const { return m_window.form->canvas(); }

    std::chrono::milliseconds lockDuration() const;
    int removedPairs() const;
    QStringList expectedClockTexts() const;
    int controlUnder(QPoint point) const;
    bool isOrange(int cover) const;

    void checkCompletionMessage(const QString &text);
    void checkCoversOnTheirFaces();
    void checkPairsRemovedWhole();
    void checkOpenFaces();
    void checkLock();
    void checkColours();
    void checkScore();

    Window &m_window;
    const std::chrono::milliseconds m_revealDelay;
    PlayStory &m_story;
    std::optional<std::chrono::milliseconds> m_lockedSince;
    int m_openBoxes = 0;
    bool m_completionShown = false;
};

} // namespace tovrik::test
