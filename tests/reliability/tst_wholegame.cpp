// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A whole game, from the start to the completion message and a new game, on the
// real window with real message boxes; in the sanitizer build the leak checker
// then looks for anything of it left unreleased.
#include "WindowFixture.h"

#include "TrackBar.h"

#include <QPushButton>

#include <functional>

#if defined(__SANITIZE_ADDRESS__)
#define TOVRIK_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TOVRIK_LEAK_CHECK 1
#endif
#endif
#ifdef TOVRIK_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

using namespace std::chrono_literals;
using namespace tovrik;
using namespace tovrik::test;

namespace {

// A real pointer reaches a point before it clicks there. Moving processes pending
// events, so a box closer queued in beforeTheClick runs only inside the box.
void moveAndClick(RealBoxesWindow &window, QPoint point, const std::function<void()> &beforeTheClick = {})
{
    window.moveTo(point);
    if (beforeTheClick)
        beforeTheClick();
    window.clickAt(point);
}

} // namespace

class WholeGameTest : public QObject {
    Q_OBJECT

private slots:
    void aWholeGameLeavesNothingBehind();
};

void WholeGameTest::aWholeGameLeavesNothingBehind()
{
    // A game allocates pictures, timers, boxes and error texts; what a game leaves
    // behind would pile up over the many games of a session.
    QStringList boxes;
    {
        RealBoxesWindow window{"1000", kDesignExtent};
        moveAndClick(window, window.centreOf(17));
        moveAndClick(window, window.centreOf(18));
        window.scheduler.advance(1000ms);

        moveAndClick(window, window.form->Button3().geometry().center(),
                     [&] { closeTheNextBox(boxes, [&] { window.scheduler.advance(2500ms); }); });

        for (int pair = 1; pair <= Board::kPairs; ++pair) {
            moveAndClick(window, window.centreOf(16 + pair));
            moveAndClick(window, window.centreOf(24 + pair));
            if (pair == Board::kPairs)
                closeTheNextBox(boxes);
            window.scheduler.advance(2000ms);
        }
        QCOMPARE(window.form->game().Punktestand(), Board::kPairs);

        // A new game whose launch fails reports it; the second one ends the game.
        window.form->TrackBar1().setValue(2);
        window.launcher.succeeds = false;
        moveAndClick(window, window.form->Button1().geometry().center(), [&] { closeTheNextBox(boxes); });
        window.launcher.succeeds = true;
        moveAndClick(window, window.form->Button1().geometry().center());
        QVERIFY(!window.form->isVisible());
        QCOMPARE(window.launcher.launched.size(), 2);
    }

    QCOMPARE(boxes.size(), 3);
    QVERIFY2(boxes.at(0).startsWith(QStringLiteral("Tovrik|Tovrik ist")), qPrintable(boxes.at(0)));
    // 1 s, 2.5 s with the information open, eight pair pauses of 2 s.
    QCOMPARE(boxes.at(1), QStringLiteral("Tovrik|Sehr gut! Benötigte Zeit: 0:19 Minuten."));
    QVERIFY2(boxes.at(2).startsWith(QStringLiteral("Fehler|")), qPrintable(boxes.at(2)));
#ifdef TOVRIK_LEAK_CHECK
    QCOMPARE(__lsan_do_recoverable_leak_check(), 0);
#endif
}

QTEST_MAIN(WholeGameTest)
#include "tst_wholegame.moc"
