// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The pointer on the board: which clicks reach a cover, the orange highlight
// under the pointer and what it repaints, headless and on virtual time.
#include "WindowFixture.h"

#include "BoardPoints.h"
#include "Colours.h"

#include <QPushButton>

using namespace std::chrono_literals;
using namespace tovrik;
using namespace tovrik::test;

// Drives a whole game window with simulated pointer moves, clicks and keys, then reads back
// pixels, signals, hidden covers and painted regions. QTest runs the private slots in the order of
// their declaration, and a slot ending in _data fills the rows for the test of the same name. Each
// test builds its own window, so no hover or lifted cover carries over from one test or row to the
// next. Game time moves only when a test advances the window's scheduler, while paint events wait
// for the real event loop.
class PointerTest : public QObject {
    Q_OBJECT

private slots:
    void clicksReachOnlyCoversThatTakeThem_data();
    void clicksReachOnlyCoversThatTakeThem();
    void hoverTurnsOrangeAndLeavingTurnsGrey();
    void theOldCoverTurnsGreyBeforeTheNextTurnsOrange();
    void lockedCoversDoNotReactToThePointer();
    void aMotionlessPointerLeavesTheSecondCoverOrange();
    void theDesignPictureNeverReturnsAfterAHover();
    void thePointerLeavingTheWindowTurnsTheCoverGrey();
    void aBoxOpenedFromTheKeyboardLeavesTheCoverUnderThePointerOrange_data();
    void aBoxOpenedFromTheKeyboardLeavesTheCoverUnderThePointerOrange();
    void aHoverRepaintsOnlyThatCard();
};

void PointerTest::clicksReachOnlyCoversThatTakeThem_data()
{
    // Clicks are given as "cover N" or as a named point; "advance N" lets time pass.
    QTest::addColumn<QString>("script");
    // The covers hidden at the end, in ascending order and not in the order of the clicks.
    QTest::addColumn<QList<int>>("lifted");

    QTest::newRow("a click on a cover lifts it") << "cover 20" << QList<int>{20};
    QTest::newRow("a second click lands on the face") << "cover 20; cover 20" << QList<int>{20};
    QTest::newRow("a locked board takes no click") << "cover 17; cover 18; cover 19" << QList<int>{17, 18};
    // 17 and 25 match and stay away; 18 and 19 miss and are back after the 5000 ms, so they are
    // not in the list. Had the later clicks on 17 and 25 counted as a turn, the board would be
    // locked and 20 would not lift.
    QTest::newRow("a found pair's square takes no click")
        << "cover 17; cover 25; advance 2000; cover 18; cover 19; advance 5000; cover 17; cover 25; cover 20"
        << QList<int>{17, 20, 25};
    QTest::newRow("the label, the logo and the background do nothing")
        << "label; logo; gap; corner" << QList<int>{};
    QTest::newRow("the edge of a cover belongs to it") << "edge" << QList<int>{17};
}

void PointerTest::clicksReachOnlyCoversThatTakeThem()
{
    QFETCH(QString, script);
    QFETCH(QList<int>, lifted);
    Window window;
    const QHash<QString, QPoint> places{
        {"label", {1100, 200}}, {"logo", {1180, 470}}, {"gap", kGapBetweenCards}, {"corner", {5, 5}},
        {"edge", {152, 112}},
    };
    // "cover 17; advance 2000" becomes the steps "cover 17" and "advance 2000"; trimming drops the
    // blank after the semicolon, which would otherwise make the first word empty. A named point
    // must be a key of places, because value() returns the point (0, 0) for an unknown name.
    for (const QString &step : script.split(u';')) {
        const QStringList words = step.trimmed().split(u' ');
        if (words.first() == u"cover")
            window.clickCover(words.at(1).toInt());
        else if (words.first() == u"advance")
            window.scheduler.advance(std::chrono::milliseconds(words.at(1).toInt()));
        else
            window.clickAt(places.value(words.first()));
    }
    QList<int> liftedNow;
    for (int cover = Board::kFirstCover; cover <= Board::kLastCover; ++cover) {
        if (!window.form->game().board().control(cover).visible)
            liftedNow.append(cover);
    }
    QCOMPARE(liftedNow, lifted);
    QVERIFY(window.dialogs.messages.isEmpty());
}

void PointerTest::hoverTurnsOrangeAndLeavingTurnsGrey()
{
    Window window;
    window.moveTo(window.centreOf(17));
    QCOMPARE(window.pixelAt(window.centreOf(17)), kHoverOrange);
    // Still on the same cover: a move within it must not end the highlight.
    window.moveTo(window.centreOf(17) + QPoint(30, 30));
    QCOMPARE(window.pixelAt(window.centreOf(17)), kHoverOrange);
    window.moveTo(kGapBetweenCards);
    // A cover that has been hovered rests at kRestingGrey, not at the kCoverGrey of one the
    // pointer never touched.
    QCOMPARE(window.pixelAt(window.centreOf(17)), kRestingGrey);
    QCOMPARE(window.form->canvas().cursor().shape(), Qt::ArrowCursor);
    window.moveTo(window.centreOf(18));
    QCOMPARE(window.form->canvas().cursor().shape(), Qt::PointingHandCursor);
}

void PointerTest::theOldCoverTurnsGreyBeforeTheNextTurnsOrange()
{
    // At most one cover is ever orange: the leave comes before the next move.
    Window window;
    QStringList events;
    CardCanvas &canvas = window.form->canvas();
    connect(&canvas, &CardCanvas::coverMouseMove, &canvas, [&](int cover) { events << QStringLiteral("move %1").arg(cover); });
    connect(&canvas, &CardCanvas::coverMouseLeave, &canvas, [&](int cover) { events << QStringLiteral("leave %1").arg(cover); });
    window.moveTo(window.centreOf(17));
    // Still on 17, so the next move crosses straight to 18 without a stop in the gap, and that
    // single move has to yield both the leave and the new hover.
    window.moveTo(window.centreOf(17) + QPoint(100, 0)); // the cover's right edge
    window.moveTo(window.centreOf(18));
    QCOMPARE(events, (QStringList{"move 17", "move 17", "leave 17", "move 18"}));
}

void PointerTest::lockedCoversDoNotReactToThePointer()
{
    Window window;
    window.clickCover(17);
    // 17 and 18 do not match, so the board is locked until time advances, which this test never
    // does.
    window.clickCover(18);
    window.moveTo(window.centreOf(19));
    window.moveTo(window.centreOf(20));
    QCOMPARE(window.pixelAt(window.centreOf(19)), kCoverGrey);
    QCOMPARE(window.pixelAt(window.centreOf(20)), kCoverGrey);
}

void PointerTest::aMotionlessPointerLeavesTheSecondCoverOrange()
{
    // The clicked cover stays the hovered control until the pointer moves again.
    Window window;
    window.moveTo(window.centreOf(17));
    window.clickCover(17);
    window.moveTo(window.centreOf(18));
    window.clickCover(18);
    // Long enough for the missed pair to be covered again. 17 was left before that and comes back
    // grey; 18 still has the pointer on it and comes back orange.
    window.scheduler.advance(5000ms);
    QCOMPARE(window.pixelAt(window.centreOf(17)), kRestingGrey);
    QCOMPARE(window.pixelAt(window.centreOf(18)), kHoverOrange);
    window.moveTo(kGapBetweenCards);
    QCOMPARE(window.pixelAt(window.centreOf(18)), kRestingGrey);
}

void PointerTest::theDesignPictureNeverReturnsAfterAHover()
{
    // The 1000 matches the 1000 ms advanced in each round, so the missed pair is covered again
    // before the next round clicks it.
    Window window{"1000"};
    window.moveTo(window.centreOf(17));
    window.moveTo(kGapBetweenCards);
    for (int round = 0; round < 3; ++round) {
        window.clickCover(17);
        window.clickCover(18);
        // Moving off before the time passes keeps the cover clicked last from coming back orange.
        window.moveTo(kGapBetweenCards);
        window.scheduler.advance(1000ms);
    }
    QCOMPARE(window.pixelAt(window.centreOf(17)), kRestingGrey);
    QCOMPARE(window.pixelAt(window.centreOf(19)), kCoverGrey); // never hovered
}

void PointerTest::thePointerLeavingTheWindowTurnsTheCoverGrey()
{
    Window window;
    window.moveTo(window.centreOf(17));
    // Sent by hand, since no real pointer leaves a headless window. sendEvent delivers at once and
    // does not take ownership, so the event can live on the stack.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&window.form->canvas(), &leave);
    QCOMPARE(window.pixelAt(window.centreOf(17)), kRestingGrey);
    QCOMPARE(window.form->canvas().hoveredControl(), int(CardCanvas::kNone));
}

void PointerTest::aBoxOpenedFromTheKeyboardLeavesTheCoverUnderThePointerOrange_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("launchFails");
    QTest::addColumn<QString>("caption");
    QTest::newRow("Info by Enter") << "Button3" << false << "Tovrik";
    QTest::newRow("Fehler after Neues Spiel by Enter") << "Button1" << true << "Fehler";
}

void PointerTest::aBoxOpenedFromTheKeyboardLeavesTheCoverUnderThePointerOrange()
{
    // Qt sends a leave of its own while it opens a modal box; the pointer did not move.
    QFETCH(QString, button);
    QFETCH(bool, launchFails);
    QFETCH(QString, caption);
    RealBoxesWindow window;
    // Has to be set before the key is pressed: the failed launch is what brings up the "Fehler"
    // box.
    window.launcher.succeeds = !launchFails;
    const QPoint cover = window.centreOf(21);
    // A move to where the pointer already is moves nothing.
    window.moveTo(kGapBetweenCards);
    window.moveTo(cover);
    QCOMPARE(window.pixelAt(cover), kHoverOrange);

    QWidget *focused = button == u"Button1" ? &window.form->Button1() : &window.form->Button3();
    window.form->activateWindow();
    focused->setFocus();
    QStringList boxes;
    // Starts as an invalid colour, so the comparison below fails if the box never opened and the
    // callback never ran.
    QColor whileOpen;
    // Set up before the key click, because the box opens while that click is being handled.
    closeTheNextBox(boxes, [&] { whileOpen = window.pixelAt(cover); });
    QTest::keyClick(focused, Qt::Key_Return);

    // Checked first: a failed QCOMPARE returns from the test, so first() is never called on an
    // empty list.
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes.first().startsWith(caption + u'|'), qPrintable(boxes.first()));
    QCOMPARE(whileOpen, kHoverOrange);
    QCOMPARE(window.pixelAt(cover), kHoverOrange);
    QCOMPARE(window.form->canvas().hoveredControl(), 21);
    // The highlight goes on as before once the pointer moves.
    window.moveTo(kGapBetweenCards);
    QCOMPARE(window.pixelAt(cover), kRestingGrey);
}

void PointerTest::aHoverRepaintsOnlyThatCard()
{
    // An idle board costs nothing; a hover redraws one card, not the window.
    Window window;
    CardCanvas &canvas = window.form->canvas();
    // Lets the paints still pending from showing the window go by before recording starts.
    QApplication::processEvents();
    QRegion painted;
    struct PaintRecorder : QObject {
        QRegion *region;
        bool eventFilter(QObject *, QEvent *event) override
        {
            // Regions of several paints are united, so one stray repaint anywhere stays on record.
            if (event->type() == QEvent::Paint)
                *region += static_cast<QPaintEvent *>(event)->region();
            // False passes the event on, so the canvas still paints itself.
            return false;
        }
    } recorder;
    recorder.region = &painted;
    // The recorder is declared after the window and the region, so it is destroyed before both,
    // and its QObject destructor takes the filter off the canvas.
    canvas.installEventFilter(&recorder);

    window.scheduler.advance(3000ms); // three clock ticks repaint nothing
    // Repaints requested with update() are only posted, so without this an unwanted one would go
    // unseen.
    QApplication::processEvents();
    QVERIFY2(painted.isEmpty(), "the clock tick repainted the board");

    window.moveTo(window.centreOf(22));
    QApplication::processEvents();
    QVERIFY(!painted.isEmpty());
    QVERIFY(QRegion(canvas.controlRect(22).toAlignedRect()).contains(painted.boundingRect()));
}

// Widgets need the QApplication that this main creates. The moc include below is needed because
// the Q_OBJECT class is defined in a source file.
QTEST_MAIN(PointerTest)
#include "tst_pointer.moc"
