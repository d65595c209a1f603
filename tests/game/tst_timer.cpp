// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The timer rules the game relies on, on virtual time.
#include "Timer.h"
#include "VirtualScheduler.h"

#include <QList>
#include <QTest>

using namespace std::chrono_literals;
using tovrik::Timer;
using tovrik::test::VirtualScheduler;

// Runs small text scripts against a Timer and compares the virtual times at which it fired, and
// its final enabled state, with the values in a table. Each row gets a new scheduler and timer, so
// no state passes between rows. Time moves only through "advance" steps, which makes the firing
// times exact. A separate test counts the scheduler's pending entries around a timer's
// destruction.
class TimerTest : public QObject {
    Q_OBJECT

private slots:
    void firesExactlyAsTheRulesSay_data();
    void firesExactlyAsTheRulesSay();
    void aDestroyedTimerLeavesNothingScheduled();
};

void TimerTest::firesExactlyAsTheRulesSay_data()
{
    // A script of steps separated by ';': "interval N", "enable", "disable",
    // "advance N", "stop-in-handler" (the handler disables its own timer).
    QTest::addColumn<QString>("script");
    QTest::addColumn<QList<qint64>>("firedAt");
    QTest::addColumn<bool>("enabledAfter");

    QTest::newRow("fires every interval while enabled")
        << "interval 1000; enable; advance 3500" << QList<qint64>{1000, 2000, 3000} << true;
    QTest::newRow("a disabled timer never fires")
        << "interval 1000; advance 5000" << QList<qint64>{} << false;
    // A restart at 600 would put the only firing at 1600; keeping the first schedule gives 1000
    // and 2000 before the script ends at 2100.
    QTest::newRow("enabling an enabled timer does not restart it")
        << "interval 1000; enable; advance 600; enable; advance 1500" << QList<qint64>{1000, 2000} << true;
    QTest::newRow("enabling again after a disable waits a whole interval")
        << "interval 1000; enable; advance 600; disable; enable; advance 1500"
        << QList<qint64>{1600} << true;
    QTest::newRow("disabling in its own handler fires exactly once")
        << "interval 1000; stop-in-handler; enable; advance 5000" << QList<qint64>{1000} << false;
    // The new interval counts from the change, not from the enabling: 600 + 300 = 900, then 1200,
    // and the next at 1500 lies past the end at 1300.
    QTest::newRow("a new interval restarts an enabled timer")
        << "interval 1000; enable; advance 600; interval 300; advance 700"
        << QList<qint64>{900, 1200} << true;
    // The script ends at 1100, so a restart at 600 would leave the list empty.
    QTest::newRow("the same interval again changes nothing")
        << "interval 1000; enable; advance 600; interval 1000; advance 500"
        << QList<qint64>{1000} << true;
    QTest::newRow("an interval set while disabled waits for the next enabling")
        << "interval 1000; interval 300; advance 1000; enable; advance 700"
        << QList<qint64>{1300, 1600} << true;
    QTest::newRow("interval 0 never fires but counts as enabled")
        << "interval 0; enable; advance 100000" << QList<qint64>{} << true;
    QTest::newRow("a negative interval cannot be enabled")
        << "interval -1; enable; advance 100000" << QList<qint64>{} << false;
    QTest::newRow("an interval above 2147483647 cannot be enabled")
        << "interval 2147483648; enable; advance 100000" << QList<qint64>{} << false;
    QTest::newRow("the longest interval is accepted")
        << "interval 2147483647; enable; advance 2147483647" << QList<qint64>{2147483647} << true;
    QTest::newRow("a running timer given an impossible interval stops")
        << "interval 1000; enable; advance 500; interval -5; advance 5000" << QList<qint64>{} << false;
}

void TimerTest::firesExactlyAsTheRulesSay()
{
    QFETCH(QString, script);
    QFETCH(QList<qint64>, firedAt);
    QFETCH(bool, enabledAfter);

    VirtualScheduler scheduler;
    // The scripts set their own interval first, so 2000 shows up only if setInterval is ignored:
    // "interval 1000" would then fire first at 2000.
    Timer timer(scheduler, 2000ms);
    QList<qint64> fired;
    bool stopInHandler = false;
    // The flag is captured by reference and read at each firing, so "stop-in-handler" works at any
    // point before the advance.
    timer.setOnTimer([&] {
        fired.append(scheduler.now().count());
        if (stopInHandler)
            timer.setEnabled(false);
    });

    for (const QString &step : script.split(u';', Qt::SkipEmptyParts)) {
        const QStringList words = step.trimmed().split(u' ');
        const QString &verb = words.first();
        // Steps without a number get 0 here, since value(1) yields an empty string, and so does a
        // mistyped number. Parsing in 64 bits lets 2147483648 reach the timer unclipped.
        const auto value = std::chrono::milliseconds(words.value(1).toLongLong());
        if (verb == u"interval")
            timer.setInterval(value);
        else if (verb == u"enable")
            timer.setEnabled(true);
        else if (verb == u"disable")
            timer.setEnabled(false);
        else if (verb == u"advance")
            scheduler.advance(value);
        else if (verb == u"stop-in-handler")
            stopInHandler = true;
        else
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
    }

    QCOMPARE(fired, firedAt);
    QCOMPARE(timer.isEnabled(), enabledAfter);
}

void TimerTest::aDestroyedTimerLeavesNothingScheduled()
{
    // A window closed with a reveal pending must not fire into freed rules.
    VirtualScheduler scheduler;
    {
        Timer timer(scheduler, 1000ms, true);
        // Proves that something was scheduled, without which the zero below would show nothing.
        QCOMPARE(scheduler.pending(), std::size_t{1});
    }
    // The inner block has ended the timer's life while the scheduler still exists to be asked.
    QCOMPARE(scheduler.pending(), std::size_t{0});
}

QTEST_APPLESS_MAIN(TimerTest)
#include "tst_timer.moc"
