// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "RuleChecker.h"

#include "Colours.h"
#include "DifficultyFile.h"
#include "Durations.h"

using namespace std::chrono_literals;
using std::chrono::milliseconds;

namespace tovrik::test {

namespace {

// Writes a tick count as minutes and two-digit seconds, so 65 gives "1:05" and 600 gives "10:00".
QString clockText(qint64 ticks)
{
    // Before the first tick the clock is expected to show no text at all, not "0:00".
    if (ticks == 0)
        return {};
    return QStringLiteral("%1:%2").arg(ticks / 60).arg(ticks % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

// Window and story are held by reference, so both must outlive the checker.
RuleChecker::RuleChecker(Window &window, milliseconds revealDelay, PlayStory &story)
    : m_window(window), m_revealDelay(revealDelay), m_story(story)
{
}

// Must run after every event, not just now and then: checkLock takes the time of the first check
// that sees a locked board as the start of the lock.
void RuleChecker::checkRules()
{
    // The story keeps only its first failure, so further checks could add nothing.
    if (m_story.broken())
        return;
    checkCoversOnTheirFaces();
    checkPairsRemovedWhole();
    checkOpenFaces();
    checkLock();
    checkColours();
    checkScore();
    if (!expectedClockTexts().contains(game().clock().text()))
        fail(QStringLiteral("the clock reads \"%1\", not \"%2\"")
                 .arg(game().clock().text(), expectedClockTexts().join(QStringLiteral("\" or \""))));
    if (!m_window.dialogs.errors.isEmpty())
        fail(QStringLiteral("an error box: %1").arg(m_window.dialogs.errors.join(u'|')));
}

// The caller must have added a completion message to dialogs.messages before this call, because
// checkScore, reached through checkRules, expects to find it there once all pairs are gone.
void RuleChecker::boxOpens(const QString &text)
{
    // Counted before the checks, so that expectedClockTexts already allows for a tick still
    // waiting. It is a count, not a flag, because a timer may open a second box while the first is
    // open.
    ++m_openBoxes;
    if (text.startsWith(QStringLiteral("Sehr gut!")))
        checkCompletionMessage(text);
    checkRules();
}

void RuleChecker::boxCloses()
{
    // Checked while the box still counts as open; after the decrement, a tick waiting at this very
    // moment would be reported as a wrong clock.
    if (!m_story.broken())
        checkRules();
    --m_openBoxes;
}

// Accepts the message once, with all pairs removed, the full score and a time the clock may show
// now.
void RuleChecker::checkCompletionMessage(const QString &text)
{
    if (m_completionShown)
        fail(QStringLiteral("a second completion message: %1").arg(text));
    m_completionShown = true;
    if (removedPairs() != Board::kPairs || game().Punktestand() != Board::kPairs)
        fail(QStringLiteral("the completion message came with %1 pairs removed and Punktestand %2")
                 .arg(removedPairs())
                 .arg(game().Punktestand()));
    bool timed = false;
    // Inside a box at 65000 ms both "1:05" and "1:04" are possible, so the message may be built
    // from either.
    for (const QString &clock : expectedClockTexts())
        timed = timed || text == completionMessage(clock);
    if (!timed)
        fail(QStringLiteral("the completion message reads \"%1\"").arg(text));
}

// Looks at one face of each pair only; checkPairsRemovedWhole makes sure that its partner and both
// covers agree.
int RuleChecker::removedPairs() const
{
    int removed = 0;
    for (int pair = 1; pair <= Board::kPairs; ++pair)
        removed += board().control(pair).removed ? 1 : 0;
    return removed;
}

// Means something only while the board is locked: every phase other than PairPause gives the
// reveal delay, even Ready.
milliseconds RuleChecker::lockDuration() const
{
    return game().phase() == Phase::PairPause ? kPairPause : m_revealDelay;
}

// Rests on the lock start noted by the last checkLock, so it is as current as the last checkRules.
std::optional<milliseconds> RuleChecker::lockLeft() const
{
    if (!m_lockedSince)
        return std::nullopt;
    return *m_lockedSince + lockDuration() - now();
}

// One tick per elapsed second. Inside a box, opened by a timer, the tick due at the
// same moment may still be waiting: timers due together run in no fixed order.
QStringList RuleChecker::expectedClockTexts() const
{
    // Whole seconds only: at 1999 ms one tick is expected, at 2000 ms two.
    const qint64 ticks = now().count() / 1000;
    QStringList texts{clockText(ticks)};
    // With a box open at 3000 ms both "0:03" and "0:02" pass; at 3001 ms only "0:03" does. At 0 ms
    // no tick can be late.
    if (m_openBoxes > 0 && now().count() % 1000 == 0 && ticks > 0)
        texts << clockText(ticks - 1);
    return texts;
}

void RuleChecker::checkCoversOnTheirFaces()
{
    QList<Position> occupied;
    for (int face = 1; face <= Board::kCards; ++face) {
        const Position at = board().control(face).position;
        if (board().control(Board::coverOf(face)).position != at)
            fail(QStringLiteral("cover %1 is not on its face").arg(Board::coverOf(face)));
        occupied.append(at);
    }
    // Exactly one face per slot rules out both an empty slot and two faces dealt to the same
    // place.
    for (const Position &slot : Board::kSlots) {
        if (occupied.count(slot) != 1)
            fail(QStringLiteral("slot (%1, %2) holds %3 faces").arg(slot.x).arg(slot.y).arg(occupied.count(slot)));
    }
}

void RuleChecker::checkPairsRemovedWhole()
{
    for (int pair = 1; pair <= Board::kPairs; ++pair) {
        // A pair is the faces n and n + kPairs with their two covers, and all four must leave the
        // game together.
        const int controls[] = {pair, pair + Board::kPairs, Board::coverOf(pair),
                                Board::coverOf(pair + Board::kPairs)};
        int removed = 0;
        for (int control : controls)
            removed += board().control(control).removed ? 1 : 0;
        if (removed != 0 && removed != 4)
            fail(QStringLiteral("pair %1 is partly removed (%2 of 4 pictures)").arg(pair).arg(removed));
        // A found pair never comes back into play: its covers stay lifted.
        if (removed == 4 && (board().control(Board::coverOf(pair)).visible
                             || board().control(Board::coverOf(pair + Board::kPairs)).visible))
            fail(QStringLiteral("a cover of the found pair %1 is shown again").arg(pair));
    }
}

// A face is open when it is still in play and its cover is hidden. Removed faces are left out,
// since their covers stay hidden for good.
void RuleChecker::checkOpenFaces()
{
    QList<int> open;
    for (int face = 1; face <= Board::kCards; ++face) {
        if (!board().control(face).removed && !board().control(Board::coverOf(face)).visible)
            open.append(face);
    }
    const Phase phase = game().phase();
    // Both PairPause and Reveal expect two: a found pair is not removed until its pause ends.
    const qsizetype expected = phase == Phase::Ready ? 0 : phase == Phase::OneOpen ? 1 : 2;
    if (open.size() != expected)
        fail(QStringLiteral("%1 faces open in phase %2").arg(open.size()).arg(static_cast<int>(phase)));
    else if (expected == 2) {
        // Two open partners belong to PairPause and two strangers to Reveal; a mix-up either way
        // is a wrong verdict on the pair.
        const bool partners = Board::partnerCover(Board::coverOf(open[0])) == Board::coverOf(open[1]);
        if (partners != (phase == Phase::PairPause))
            fail(QStringLiteral("faces %1 and %2 open in phase %3").arg(open[0]).arg(open[1]).arg(static_cast<int>(phase)));
    }
}

void RuleChecker::checkLock()
{
    int locked = 0;
    // Covers of removed pairs count too, so they must be locked and unlocked along with the rest.
    for (int cover = Board::kFirstCover; cover <= Board::kLastCover; ++cover)
        locked += board().control(cover).enabled ? 0 : 1;
    if (locked != 0 && locked != Board::kCards) {
        fail(QStringLiteral("%1 of 16 covers are locked").arg(locked));
        // A half-locked board fits no phase, so the lock start is left as it was.
        return;
    }
    const Phase phase = game().phase();
    const bool pause = phase == Phase::PairPause || phase == Phase::Reveal;
    if ((locked != 0) != pause) {
        fail(QStringLiteral("the board is %1 in phase %2").arg(locked ? "locked" : "open").arg(static_cast<int>(phase)));
        return;
    }
    if (!locked) {
        // Forgotten here so that the next lock is timed from its own start.
        m_lockedSince.reset();
        return;
    }
    if (!m_lockedSince)
        m_lockedSince = now(); // the click that locked it happened now
    // The end itself is already too late: a 2000 ms lock from 1000 ms passes at 2999 ms and fails
    // at 3000 ms. Timers due at that moment must have run before the check.
    if (now() >= *m_lockedSince + lockDuration())
        fail(QStringLiteral("the board is still locked %1 ms after the lock, longer than %2 ms")
                 .arg((now() - *m_lockedSince).count())
                 .arg(lockDuration().count()));
}

bool RuleChecker::isOrange(int cover) const
{
    // A cover with no colour painted on it compares unequal, so it is not orange.
    return canvas().colour(cover) == kHoverOrange;
}

// Checks one direction only, that orange implies hovered. That a hovered cover is orange is
// checked in checkHoverAfterMove.
void RuleChecker::checkColours()
{
    QList<int> orange;
    for (int cover = Board::kFirstCover; cover <= Board::kLastCover; ++cover) {
        if (!board().control(cover).removed && isOrange(cover))
            orange.append(cover);
    }
    if (orange.size() > 1)
        fail(QStringLiteral("%1 covers are orange").arg(orange.size()));
    else if (orange.size() == 1 && orange.first() != canvas().hoveredControl())
        fail(QStringLiteral("cover %1 is orange but the pointer is not on it").arg(orange.first()));
}

// The topmost shown and enabled control whose square holds the point, edges
// included; worked out from the board, not from the canvas under test.
int RuleChecker::controlUnder(QPoint point) const
{
    // Counts down because a higher number lies on top: covers are tried before faces, and a hidden
    // cover lets the face below it be found.
    for (int control = Board::kLastCover; control >= 1; --control) {
        const CardControl &card = board().control(control);
        const QRectF square = canvas().controlRect(control);
        // The right edge of a QRectF is left plus width, so a square from 10 with width 50 holds
        // 10 and 60 alike.
        const bool inside = point.x() >= square.left() && point.x() <= square.right()
            && point.y() >= square.top() && point.y() <= square.bottom();
        if (card.visible && card.enabled && inside)
            return control;
    }
    return CardCanvas::kNone;
}

void RuleChecker::checkHoverAfterMove(QPoint point)
{
    // Where another widget, or none, lies under the point, the canvas must hover nothing. The same
    // point serves the form and the canvas squares, so both must share one coordinate system.
    const int expected = m_window.form->childAt(point) == &canvas() ? controlUnder(point) : CardCanvas::kNone;
    if (canvas().hoveredControl() != expected) {
        fail(QStringLiteral("the pointer at (%1, %2) hovers control %3, not %4")
                 .arg(point.x())
                 .arg(point.y())
                 .arg(canvas().hoveredControl())
                 .arg(expected));
    } else if (Board::isCover(expected) && !board().control(expected).removed && !isOrange(expected)) {
        // Reached only when the right control is hovered; a face may be that control but has no
        // orange to show.
        fail(QStringLiteral("cover %1 under the pointer is not orange").arg(expected));
    }
}

void RuleChecker::checkNothingHoveredAfterLeaving()
{
    if (canvas().hoveredControl() != CardCanvas::kNone)
        fail(QStringLiteral("control %1 is still hovered after the pointer left").arg(canvas().hoveredControl()));
}

void RuleChecker::checkScore()
{
    const int score = game().Punktestand();
    if (score != removedPairs() || score > Board::kPairs)
        fail(QStringLiteral("Punktestand %1 with %2 pairs removed").arg(score).arg(removedPairs()));
    // One message is required as soon as the score is full, so no check may run between the last
    // removal and the message.
    const qsizetype completions = m_window.dialogs.messages.filter(QStringLiteral("Sehr gut!")).size();
    if (completions != (score == Board::kPairs ? 1 : 0))
        fail(QStringLiteral("%1 completion messages at Punktestand %2").arg(completions).arg(score));
}

// The window paints only at the end of every tenth sequence: painting the whole
// board costs more than a sequence's events. Then every square must show what the
// board holds.
void RuleChecker::checkWhatThePlayerSees()
{
    // Play may have switched painting off; it stays on after this check.
    m_window.form->setUpdatesEnabled(true);
    const QImage shot = m_window.form->grab().toImage();
    for (int face = 1; face <= Board::kCards; ++face) {
        const int cover = Board::coverOf(face);
        const QPoint centre = canvas().controlRect(face).center().toPoint();
        // One pixel is enough to tell a cover or the background, as both are plain colours.
        const QColor seen = shot.pixelColor(centre);
        // Every cover is one colour: the design's grey or a colour painted on it.
        const QColor coverColour = canvas().colour(cover).value_or(QColor());
        QString wrong;
        // An open face is only required to differ from its cover and the background, because its
        // picture's colours are not known here.
        if (board().control(face).removed && seen != kBackground)
            wrong = QStringLiteral("the square of removed face %1 is not background");
        else if (!board().control(face).removed && board().control(cover).visible && seen != coverColour)
            wrong = QStringLiteral("the square of face %1 does not show its cover");
        else if (!board().control(face).removed && !board().control(cover).visible
                 && (seen == coverColour || seen == kBackground))
            wrong = QStringLiteral("the open face %1 is not seen");
        if (!wrong.isEmpty()) {
            fail(wrong.arg(face) + QStringLiteral(" (pixel %1)").arg(seen.name()));
            return;
        }
    }
}

void RuleChecker::checkNothingRunsAfterClosing(std::optional<int> newGameSlider)
{
    Window &table = m_window;
    if (table.form->isVisible())
        fail(QStringLiteral("the window is still open"));
    // Read before time is advanced below, since advancing could use up the very timers this looks
    // for.
    if (table.scheduler.pending() != 0)
        fail(QStringLiteral("%1 timers still pending after closing").arg(table.scheduler.pending()));
    const QString clock = game().clock().text();
    const int score = game().Punktestand();
    // Ten seconds would bring ten ticks if the clock still ran, so a change in its text gives it
    // away.
    table.scheduler.advance(10s);
    if (game().clock().text() != clock || game().Punktestand() != score)
        fail(QStringLiteral("the game went on after closing"));
    if (newGameSlider) {
        // Comparing with a one-entry list demands exactly one launch, and of this program's own
        // path.
        if (table.launcher.launched != QStringList{table.executablePath()})
            fail(QStringLiteral("launched %1").arg(table.launcher.launched.join(u'|')));
        // The bytes are compared whole, so even a byte-order mark before the right number would
        // fail.
        if (table.difficultyOnDisk() != difficultyText(*newGameSlider).toLatin1())
            fail(QStringLiteral("the new game wrote \"%1\"").arg(QString::fromLatin1(table.difficultyOnDisk())));
    } else if (!table.launcher.launched.isEmpty()) {
        fail(QStringLiteral("quitting launched %1").arg(table.launcher.launched.join(u'|')));
    }
}

} // namespace tovrik::test
