// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Qt timer backend on the real event loop, with intervals of a few milliseconds:
// tickets, the Qt timers behind them, and when the next firing comes.
#include "QtScheduler.h"
#include "Timer.h"

#include <QAbstractEventDispatcher>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace std::chrono_literals;
using tovrik::QtScheduler;
using tovrik::Scheduler;
using tovrik::Timer;

namespace {

// Generous, for a loaded machine or a sanitizer build; only a failure waits this long.
constexpr int kPatience = 10000;

QList<int> qtTimerIds(QObject *owner)
{
    QList<int> ids;
    for (const auto &timer : QAbstractEventDispatcher::instance()->registeredTimers(owner))
        ids.append(timer.timerId);
    return ids;
}

// The intervals of the Qt timers running for owner, such as "10" or "10,30".
QString qtTimerIntervals(QObject *owner)
{
    QStringList intervals;
    for (const auto &timer : QAbstractEventDispatcher::instance()->registeredTimers(owner))
        intervals.append(QString::number(timer.interval));
    return intervals.join(u',');
}

// What a modal box does inside a handler: events go on for a while.
void waitInNestedLoop(std::chrono::milliseconds span)
{
    QEventLoop loop;
    QTimer::singleShot(span, &loop, &QEventLoop::quit);
    loop.exec();
}

// The event loop as the game runs it, asleep until the next event (QTRY_* would poll
// with sleeps and make every firing late), until quit(); patience runs from creation.
class EventLoop {
public:
    EventLoop()
    {
        m_patience.setSingleShot(true);
        QObject::connect(&m_patience, &QTimer::timeout, &m_loop, [this] {
            m_outOfPatience = true;
            m_loop.quit();
        });
        m_patience.start(kPatience);
    }

    // False if patience ran out first.
    bool run()
    {
        m_loop.exec();
        return !m_outOfPatience;
    }
    void quit() { m_loop.quit(); }

private:
    QEventLoop m_loop;
    QTimer m_patience;
    bool m_outOfPatience = false;
};

} // namespace

class QtSchedulerTest : public QObject {
    Q_OBJECT

private slots:
    void aStaleTicketCancelsNothing_data();
    void aStaleTicketCancelsNothing();
    void aRepeatingTicketRunsOnOneQtTimerOfItsInterval_data();
    void aRepeatingTicketRunsOnOneQtTimerOfItsInterval();
    void aCancelInsideTheCallbackStopsTheQtTimerAtOnce_data();
    void aCancelInsideTheCallbackStopsTheQtTimerAtOnce();
    void aTimerStoppedInItsOwnHandlerLeavesNoQtTimerWhileABoxWaits();
    void theNextIntervalStartsWhenTheCallbackIsDone_data();
    void theNextIntervalStartsWhenTheCallbackIsDone();
};

void QtSchedulerTest::aStaleTicketCancelsNothing_data()
{
    QTest::addColumn<bool>("letItFire");
    QTest::newRow("after it fired") << true;
    QTest::newRow("after it was cancelled") << false;
}

void QtSchedulerTest::aStaleTicketCancelsNothing()
{
    // Qt hands a freed timer id to the next timer, so the game's Timer may hold on to a
    // ticket whose Qt timer now serves another one.
    QFETCH(bool, letItFire);
    QtScheduler scheduler;
    EventLoop loop;
    Scheduler::Ticket stale = 0;
    // Fired once, it stops itself, as the game's one-shot pauses do.
    stale = scheduler.scheduleRepeating(letItFire ? 1ms : 1h, [&] {
        scheduler.cancel(stale);
        loop.quit();
    });
    const QList<int> staleQtTimer = qtTimerIds(&scheduler);
    if (letItFire)
        QVERIFY(loop.run());
    else
        scheduler.cancel(stale);
    QCOMPARE(qtTimerIds(&scheduler), QList<int>{});

    scheduler.scheduleRepeating(5ms, [&] { loop.quit(); });
    QCOMPARE(qtTimerIds(&scheduler), staleQtTimer); // Qt reused the freed id
    scheduler.cancel(stale);
    QVERIFY2(loop.run(), "the newer timer never fired");
}

void QtSchedulerTest::aRepeatingTicketRunsOnOneQtTimerOfItsInterval_data()
{
    QTest::addColumn<int>("firstInterval");
    QTest::addColumn<int>("nextInterval");
    QTest::newRow("the same interval") << 10 << 10;
    QTest::newRow("a longer interval") << 10 << 30;
    QTest::newRow("a shorter interval") << 30 << 10;
}

void QtSchedulerTest::aRepeatingTicketRunsOnOneQtTimerOfItsInterval()
{
    // The game's Timer keeps its ticket while it runs and takes a new one for a new
    // interval: each ticket needs one Qt timer of its interval, and none may be left over.
    QFETCH(int, firstInterval);
    QFETCH(int, nextInterval);
    QtScheduler scheduler;
    EventLoop loop;
    QStringList runningAsCallbackBegins;
    Scheduler::Ticket ticket = 0;
    std::function<void()> callback = [&] {
        runningAsCallbackBegins.append(qtTimerIntervals(&scheduler));
        if (runningAsCallbackBegins.size() == 1 && nextInterval != firstInterval) {
            scheduler.cancel(ticket);
            ticket = scheduler.scheduleRepeating(std::chrono::milliseconds(nextInterval), callback);
        }
        if (runningAsCallbackBegins.size() == 4) {
            scheduler.cancel(ticket);
            loop.quit();
        }
    };
    ticket = scheduler.scheduleRepeating(std::chrono::milliseconds(firstInterval), callback);

    QVERIFY(loop.run());
    const QString first = QString::number(firstInterval);
    const QString next = QString::number(nextInterval);
    QCOMPARE(runningAsCallbackBegins, (QStringList{first, next, next, next}));
    QCOMPARE(qtTimerIds(&scheduler), QList<int>{});
}

void QtSchedulerTest::aCancelInsideTheCallbackStopsTheQtTimerAtOnce_data()
{
    QTest::addColumn<bool>("scheduleAgainFirst");
    QTest::newRow("its own ticket") << false;
    QTest::newRow("a ticket of the same interval it has just scheduled, then its own") << true;
}

void QtSchedulerTest::aCancelInsideTheCallbackStopsTheQtTimerAtOnce()
{
    // A box opened from the callback waits in a nested loop: a cancelled ticket must
    // neither fire meanwhile nor keep a Qt timer waking the program.
    QFETCH(bool, scheduleAgainFirst);
    QtScheduler scheduler;
    EventLoop loop;
    int fired = 0;
    QString runningAfterCancel = QStringLiteral("never asked");
    Scheduler::Ticket own = 0;
    own = scheduler.scheduleRepeating(5ms, [&] {
        ++fired;
        if (scheduleAgainFirst)
            scheduler.cancel(scheduler.scheduleRepeating(5ms, [&] { ++fired; }));
        scheduler.cancel(own);
        runningAfterCancel = qtTimerIntervals(&scheduler);
        waitInNestedLoop(50ms);
        loop.quit();
    });

    QVERIFY(loop.run());
    QCOMPARE(runningAfterCancel, QString());
    QCOMPARE(fired, 1);
    QCOMPARE(qtTimerIds(&scheduler), QList<int>{});
}

void QtSchedulerTest::aTimerStoppedInItsOwnHandlerLeavesNoQtTimerWhileABoxWaits()
{
    // The last pair's timer stops itself, then the completion box waits for the player.
    QtScheduler scheduler;
    EventLoop loop;
    Timer timer(scheduler, 5ms, true);
    int fired = 0;
    QString runningAfterStop = QStringLiteral("never asked");
    timer.setOnTimer([&] {
        ++fired;
        timer.setEnabled(false);
        runningAfterStop = qtTimerIntervals(&scheduler);
        waitInNestedLoop(50ms);
        loop.quit();
    });

    QVERIFY(loop.run());
    QCOMPARE(runningAfterStop, QString());
    QCOMPARE(fired, 1);
    QCOMPARE(qtTimerIds(&scheduler), QList<int>{});
}

void QtSchedulerTest::theNextIntervalStartsWhenTheCallbackIsDone_data()
{
    QTest::addColumn<int>("lateMs");
    QTest::addColumn<int>("busyMs");
    QTest::newRow("a firing on time, a quick callback") << 0 << 0;
    QTest::newRow("a firing 20 ms late") << 20 << 0;
    QTest::newRow("a callback busy for 20 ms") << 0 << 20;
}

void QtSchedulerTest::theNextIntervalStartsWhenTheCallbackIsDone()
{
    // A late firing is not made up: a Qt timer kept running would bring the next firing
    // forward by the lateness and the callback's time, allowed only while on time.
    QFETCH(int, lateMs);
    QFETCH(int, busyMs);
    constexpr auto interval = 50ms;
    QtScheduler scheduler;
    EventLoop loop;
    QElapsedTimer clock;
    clock.start();
    qint64 doneAt = 0;
    qint64 nextAt = 0;
    Scheduler::Ticket ticket = 0;
    ticket = scheduler.scheduleRepeating(interval, [&] {
        if (doneAt == 0) {
            if (busyMs > 0)
                waitInNestedLoop(std::chrono::milliseconds(busyMs));
            doneAt = clock.nsecsElapsed();
            return;
        }
        nextAt = clock.nsecsElapsed();
        scheduler.cancel(ticket);
        loop.quit();
    });
    if (lateMs > 0)
        QTest::qSleep(int(interval.count()) + lateMs); // the event loop is held up

    QVERIFY(loop.run());
    const qint64 gap = nextAt - doneAt;
    QVERIFY2(gap >= std::chrono::nanoseconds(interval - QtScheduler::kOnTime).count(),
             qPrintable(QStringLiteral("the next firing came %1 ms after the callback").arg(double(gap) / 1e6)));
}

QTEST_GUILESS_MAIN(QtSchedulerTest)
#include "tst_qtscheduler.moc"
