// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The rules of a game on virtual time: the deal, picking and matching, the clock
// and the completion.
#include "Board.h"
#include "Deal.h"
#include "Fakes.h"
#include "Game.h"
#include "VirtualScheduler.h"

#include <QSet>
#include <QTest>

#include <algorithm>
#include <functional>

using namespace std::chrono_literals;
using namespace tovrik;
using tovrik::test::ScriptedRandom;
using tovrik::test::VirtualScheduler;

namespace {

// Draws whose top four bits give the index and whose low bits are noise to ignore.
std::vector<std::uint32_t> drawsFromIndices(const std::vector<int> &indices)
{
    std::vector<std::uint32_t> draws;
    for (int index : indices)
        draws.push_back((static_cast<std::uint32_t>(index) << 28) | 0x0ABCDEFu);
    return draws;
}

// Every draw equals its step index (15 down to 0): the design order stays.
ScriptedRandom designOrder()
{
    return ScriptedRandom(drawsFromIndices({15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
}

QString phaseName(Phase phase)
{
    switch (phase) {
    case Phase::Ready: return QStringLiteral("Ready");
    case Phase::OneOpen: return QStringLiteral("OneOpen");
    case Phase::PairPause: return QStringLiteral("PairPause");
    case Phase::Reveal: return QStringLiteral("Reveal");
    }
    return {};
}

// A game started on virtual time, played through a little script language.
struct Table {
    explicit Table(std::chrono::milliseconds revealDelay = 5000ms)
    {
        QObject::connect(&game, &Game::completed, [this](const QString &clockText) {
            completions.append(clockText);
            if (whileTheBoxIsOpen)
                whileTheBoxIsOpen();
        });
        ScriptedRandom random = designOrder();
        game.start(revealDelay, random);
    }

    // "click N" picks cover N, "advance N" lets N ms pass; steps separated by ';'.
    void play(const QString &script)
    {
        for (const QString &step : script.split(u';', Qt::SkipEmptyParts)) {
            const QStringList words = step.trimmed().split(u' ');
            const int value = words.value(1).toInt();
            if (words.first() == u"click")
                game.ImageEvent(value);
            else if (words.first() == u"advance")
                scheduler.advance(std::chrono::milliseconds(value));
            else
                qFatal("unknown step %s", qPrintable(step));
        }
    }

    QList<int> coversWhere(bool (*test)(const CardControl &)) const
    {
        QList<int> covers;
        for (int cover = Board::kFirstCover; cover <= Board::kLastCover; ++cover) {
            if (test(game.board().control(cover)))
                covers.append(cover);
        }
        return covers;
    }
    QList<int> lifted() const { return coversWhere([](const CardControl &c) { return !c.visible; }); }
    QList<int> removed() const { return coversWhere([](const CardControl &c) { return c.removed; }); }
    QList<int> locked() const { return coversWhere([](const CardControl &c) { return !c.enabled; }); }

    QString runningTimer()
    {
        QStringList running;
        if (game.Timer1().isEnabled())
            running << QStringLiteral("Timer1");
        for (int pair = 1; pair <= Board::kPairs; ++pair) {
            if (game.PaarungTimer(pair).isEnabled())
                running << QStringLiteral("Paarung%1_Timer").arg(pair);
        }
        return running.isEmpty() ? QStringLiteral("none") : running.join(u',');
    }

    VirtualScheduler scheduler;
    Game game{scheduler};
    // The clock text of each completion; the window opens its box meanwhile.
    QStringList completions;
    std::function<void()> whileTheBoxIsOpen;
};

QList<int> allCovers()
{
    QList<int> covers;
    for (int cover = Board::kFirstCover; cover <= Board::kLastCover; ++cover)
        covers.append(cover);
    return covers;
}

} // namespace

class RulesTest : public QObject {
    Q_OBJECT

private slots:
    void partnerAndPairFollowTheControlNumbers();
    void aDealWhoseDrawsEqualTheirStepKeepsTheDesignOrder();
    void everyDrawTakesItsPartnerFromAllSixteenEntries();
    void everyDealIsAPermutationWithEachCoverOnItsFace();
    void twoSeedsGiveTwoDeals();
    void aLockLocksEveryCoverAndNoFace();

    void picksFollowTheStateMachine_data();
    void picksFollowTheStateMachine();
    void aFoundPairNeverComesBackIntoPlay();
    void aScriptedPlayerFinishesAndIsToldTheTimeOnce();

    void theClockTextCountsTicks_data();
    void theClockTextCountsTicks();
    void aNewStartKeepsTheClockTextUntilTheNextTick();
    void theCompletionTimeIsTheClockAsTheLastPairVanishes();
    void closingStopsEveryTimer();
};

void RulesTest::partnerAndPairFollowTheControlNumbers()
{
    // The rules know a pair only through these numbers.
    for (int cover = Board::kFirstCover; cover <= Board::kLastCover; ++cover) {
        const int partner = Board::partnerCover(cover);
        QCOMPARE(Board::partnerCover(partner), cover);
        QCOMPARE(std::abs(partner - cover), Board::kPairs);
        QCOMPARE(Board::pairOf(cover), Board::pairOf(partner));
        QCOMPARE(Board::pairOf(cover), std::min(cover, partner) - Board::kCards);
    }
}

void RulesTest::aDealWhoseDrawsEqualTheirStepKeepsTheDesignOrder()
{
    // Each step swaps entry j with itself; the low bits of the draws must not matter.
    Board board;
    ScriptedRandom random = designOrder();
    KartenPermutieren(board, random);
    for (int face = 1; face <= Board::kCards; ++face) {
        QCOMPARE(board.control(face).position, Board::kSlots[face]);
        QCOMPARE(board.control(Board::coverOf(face)).position, Board::kSlots[face]);
    }
    QCOMPARE(random.seeds, 1);
}

void RulesTest::everyDrawTakesItsPartnerFromAllSixteenEntries()
{
    // Drawing index 0 at every step walks each slot one place on: face k lands on
    // slot k+1 and face 16 on slot 1. A draw limited to 0..j would differ.
    Board board;
    ScriptedRandom random(drawsFromIndices(std::vector<int>(16, 0)));
    KartenPermutieren(board, random);
    for (int face = 1; face <= Board::kCards; ++face)
        QCOMPARE(board.control(face).position, Board::kSlots[face % Board::kCards + 1]);
}

void RulesTest::everyDealIsAPermutationWithEachCoverOnItsFace()
{
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        Board board;
        ClockSeededRandom random([seed] { return seed * 0x9E3779B97F4A7C15ull; });
        KartenPermutieren(board, random);
        QSet<QPair<int, int>> taken;
        for (int face = 1; face <= Board::kCards; ++face) {
            const Position at = board.control(face).position;
            QCOMPARE(board.control(Board::coverOf(face)).position, at);
            QVERIFY(std::find(Board::kSlots.begin(), Board::kSlots.end(), at) != Board::kSlots.end());
            taken.insert({at.x, at.y});
        }
        QCOMPARE(taken.size(), Board::kCards);
    }
}

void RulesTest::twoSeedsGiveTwoDeals()
{
    // Two starts read two different clock values and must not deal alike.
    auto dealWith = [](std::uint64_t ticks) {
        Board board;
        ClockSeededRandom random([ticks] { return ticks; });
        KartenPermutieren(board, random);
        QList<QPair<int, int>> places;
        for (int face = 1; face <= Board::kCards; ++face)
            places.append({board.control(face).position.x, board.control(face).position.y});
        return places;
    };
    QVERIFY(dealWith(123456789) != dealWith(123456790));
}

void RulesTest::aLockLocksEveryCoverAndNoFace()
{
    // How a locked cover looks is the window's: it is drawn exactly as before.
    Board board;
    board.AlleDisabled();
    for (int cover = Board::kFirstCover; cover <= Board::kLastCover; ++cover)
        QVERIFY(!board.control(cover).enabled);
    QVERIFY(board.control(1).enabled); // faces are never touched
}

void RulesTest::picksFollowTheStateMachine_data()
{
    QTest::addColumn<int>("delayMs");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("phase");
    QTest::addColumn<QList<int>>("lifted");
    QTest::addColumn<QList<int>>("removed");
    QTest::addColumn<int>("pairsFound");
    QTest::addColumn<QString>("running");

    const QList<int> none;
    const QList<int> pair1{17, 25};

    QTest::newRow("a first pick lifts one cover")
        << 5000 << "click 20" << "OneOpen" << QList<int>{20} << none << 0 << "none";
    QTest::newRow("17 then 25 open pair 1 for its pause")
        << 5000 << "click 17; click 25; advance 1999" << "PairPause" << pair1 << none << 0 << "Paarung1_Timer";
    QTest::newRow("17 then 25 vanish after 2000 ms")
        << 5000 << "click 17; click 25; advance 2000" << "Ready" << pair1 << pair1 << 1 << "none";
    QTest::newRow("25 then 17 match as well")
        << 5000 << "click 25; click 17; advance 2000" << "Ready" << pair1 << pair1 << 1 << "none";
    QTest::newRow("the pair pause is 2000 ms on Schwer too")
        << 1000 << "click 24; click 32; advance 1999" << "PairPause" << QList<int>{24, 32} << none << 0
        << "Paarung8_Timer";
    QTest::newRow("17 then 18 stay open for the reveal delay")
        << 5000 << "click 17; click 18; advance 4999" << "Reveal" << QList<int>{17, 18} << none << 0 << "Timer1";
    QTest::newRow("a mismatch is covered after 5000 ms")
        << 5000 << "click 17; click 18; advance 5000" << "Ready" << none << none << 0 << "none";
    QTest::newRow("Mittel covers after 2500 ms")
        << 2500 << "click 17; click 18; advance 2499" << "Reveal" << QList<int>{17, 18} << none << 0 << "Timer1";
    QTest::newRow("Mittel covered at 2500 ms")
        << 2500 << "click 17; click 18; advance 2500" << "Ready" << none << none << 0 << "none";
    QTest::newRow("Schwer covered at 1000 ms")
        << 1000 << "click 17; click 18; advance 1000" << "Ready" << none << none << 0 << "none";
    QTest::newRow("an odd delay of 300 ms is kept")
        << 300 << "click 17; click 18; advance 299; click 19" << "Reveal" << QList<int>{17, 18} << none << 0
        << "Timer1";
    QTest::newRow("clicks during a pair pause leave no trace")
        << 5000 << "click 17; click 25; click 18; click 19; advance 1000; click 20" << "PairPause" << pair1
        << none << 0 << "Paarung1_Timer";
    QTest::newRow("clicks during a reveal leave no trace")
        << 5000 << "click 17; click 18; click 19; click 25" << "Reveal" << QList<int>{17, 18} << none << 0
        << "Timer1";
    QTest::newRow("a second click on a lifted cover does nothing")
        << 5000 << "click 17; click 17" << "OneOpen" << QList<int>{17} << none << 0 << "none";
    QTest::newRow("play goes on after a reveal")
        << 1000 << "click 17; click 18; advance 1000; click 18; click 26; advance 2000" << "Ready"
        << QList<int>{18, 26} << QList<int>{18, 26} << 1 << "none";
}

void RulesTest::picksFollowTheStateMachine()
{
    QFETCH(int, delayMs);
    QFETCH(QString, script);
    QFETCH(QString, phase);
    QFETCH(QList<int>, lifted);
    QFETCH(QList<int>, removed);
    QFETCH(int, pairsFound);
    QFETCH(QString, running);

    Table table{std::chrono::milliseconds(delayMs)};
    table.play(script);

    QCOMPARE(phaseName(table.game.phase()), phase);
    QCOMPARE(table.game.Erstegewaehlt(), phase == u"OneOpen");
    QCOMPARE(table.lifted(), lifted);
    QCOMPARE(table.removed(), removed);
    QCOMPARE(table.game.Punktestand(), pairsFound);
    QCOMPARE(table.runningTimer(), running);
    // The board is locked exactly while two cards are open.
    const bool locked = phase == u"PairPause" || phase == u"Reveal";
    QCOMPARE(table.locked(), locked ? allCovers() : QList<int>{});
}

void RulesTest::aFoundPairNeverComesBackIntoPlay()
{
    // A reveal shows the covers again; a found pair's empty covers must stay out of
    // play, or picking them would count that pair twice.
    Table table{1000ms};
    table.play("click 17; click 25; advance 2000; click 18; click 19; advance 1000");
    QCOMPARE(table.lifted(), (QList<int>{17, 25}));

    table.play("click 17; click 25; advance 2000");
    QCOMPARE(table.game.Punktestand(), 1);
    QCOMPARE(table.game.phase(), Phase::Ready);
    QCOMPARE(table.lifted(), (QList<int>{17, 25}));
    for (int control : {1, 9, 17, 25})
        QVERIFY(table.game.board().control(control).removed);
}

void RulesTest::aScriptedPlayerFinishesAndIsToldTheTimeOnce()
{
    Table table{5000ms};
    // Half a second in, one miss (5 s), then the eight pairs (2 s each): 21.5 s.
    table.play("advance 500; click 22; click 23; advance 5000");
    for (int pair = 1; pair <= Board::kPairs; ++pair) {
        QVERIFY(table.completions.isEmpty());
        table.game.ImageEvent(Board::kCards + Board::kPairs + pair);
        table.game.ImageEvent(Board::kCards + pair);
        table.scheduler.advance(2000ms);
    }
    QCOMPARE(table.completions, QStringList{"0:21"});
    QCOMPARE(table.removed(), allCovers());

    // Nothing on the empty board brings the message back.
    for (int cover : allCovers())
        table.game.ImageEvent(cover);
    table.scheduler.advance(60s);
    QCOMPARE(table.completions.size(), 1);
    QCOMPARE(table.game.Punktestand(), Board::kPairs);
}

void RulesTest::theClockTextCountsTicks_data()
{
    QTest::addColumn<int>("ticks");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty before the first tick") << 0 << "";
    QTest::newRow("one tick") << 1 << "0:01";
    QTest::newRow("nine ticks keep a leading zero") << 9 << "0:09";
    QTest::newRow("ten ticks") << 10 << "0:10";
    QTest::newRow("48 ticks") << 48 << "0:48";
    QTest::newRow("59 ticks") << 59 << "0:59";
    QTest::newRow("60 ticks turn the minute") << 60 << "1:00";
    QTest::newRow("61 ticks") << 61 << "1:01";
    QTest::newRow("an hour has no hours") << 3600 << "60:00";
}

void RulesTest::theClockTextCountsTicks()
{
    QFETCH(int, ticks);
    QFETCH(QString, text);
    Table table;
    table.scheduler.advance(std::chrono::milliseconds(ticks * 1000LL + 999));
    QCOMPARE(table.game.clock().text(), text);
}

void RulesTest::aNewStartKeepsTheClockTextUntilTheNextTick()
{
    // The text is the hidden edit's: a start zeroes the counters, only a tick rewrites it.
    Table table;
    table.play("advance 65500");
    ScriptedRandom random = designOrder();
    table.game.start(5000ms, random);
    QCOMPARE(table.game.clock().text(), QStringLiteral("1:05"));
    table.play("advance 1000");
    QCOMPARE(table.game.clock().text(), QStringLiteral("0:01"));
}

void RulesTest::theCompletionTimeIsTheClockAsTheLastPairVanishes()
{
    // The clock goes on while the box is open; the box keeps the time it opened with.
    Table table;
    table.whileTheBoxIsOpen = [&] { table.scheduler.advance(10s); };
    table.play("advance 32500");
    for (int pair = 1; pair <= Board::kPairs; ++pair)
        table.play(QStringLiteral("click %1; click %2; advance 2000").arg(16 + pair).arg(24 + pair));
    QCOMPARE(table.completions, QStringList{"0:48"});
    QCOMPARE(table.game.clock().text(), QStringLiteral("0:58"));
}

void RulesTest::closingStopsEveryTimer()
{
    // Quitting during a pause: the pair must not vanish and the clock must not tick.
    Table table;
    table.play("advance 1500; click 17; click 25");
    table.game.stopAllTimers();
    table.play("advance 10000");
    QCOMPARE(table.game.clock().text(), QStringLiteral("0:01"));
    QCOMPARE(table.removed(), QList<int>{});
    QCOMPARE(table.scheduler.pending(), std::size_t{0});
}

QTEST_APPLESS_MAIN(RulesTest)
#include "tst_rules.moc"
