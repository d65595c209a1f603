// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window as the player meets it: pixels, clicks, hover, boxes, keys, the
// new game and quitting, headless and on virtual time.
#include "WindowFixture.h"

#include "Colours.h"
#include "Errors.h"
#include "PictureBox.h"
#include "Pictures.h"
#include "SystemFiles.h"
#include "TrackBar.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QWindow>

using namespace std::chrono_literals;
using namespace tovrik;
using namespace tovrik::test;

// Plays the game the way a person at the mouse and keyboard would, then checks what a player or
// the system could notice: grabbed pixels, recorded messages, launched programs and the stored
// difficulty. A test that needs the form builds a fixture of its own, so no game state passes from
// one test to the next. Input goes in through the fixture or QTest, delays pass by advancing the
// fixture's scheduler, and the results are read back from the form and the recorders. Slots ending
// in _data fill a table, and Qt Test runs the slot of the same name once per row. NoStoredFile is
// registered as a metatype because one of those tables has a column of it.
Q_DECLARE_METATYPE(tovrik::test::NoStoredFile)

namespace {

// Expected of covers before any hover. After a hover the tests expect kRestingGrey instead, so the
// two constants must not be swapped.
const QColor kCoverGrey{216, 216, 216};

// A point in the 24-pixel gap between the first two columns of the first row.
constexpr QPoint kGapBetweenCards{364, 200};

// Scaling interpolates, so a scaled picture's pixel may differ by a shade.
bool nearlyEqual(const QColor &a, const QColor &b)
{
    // Each channel is judged on its own and a difference of 3 still passes: 100 against 103 is
    // equal, 100 against 104 is not. Alpha is ignored.
    return std::abs(a.red() - b.red()) <= 3 && std::abs(a.green() - b.green()) <= 3
        && std::abs(a.blue() - b.blue()) <= 3;
}

// A key as the system sends it; a held key repeats its press.
void sendKey(QWidget *to, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers, bool autoRepeat)
{
    // Built by hand because QTest::keyClick has no argument for auto-repeat. sendEvent delivers at
    // once to the given widget, whichever one has the focus, and returns after the event has been
    // handled.
    QKeyEvent event(type, key, modifiers, QString(), autoRepeat);
    QApplication::sendEvent(to, &event);
}

// Five repeats of a press, then the release.
void holdKey(QWidget *to, int key, Qt::KeyboardModifiers modifiers, bool firstPressSeen)
{
    // Without the first press the widget sees repeats and a release of a key whose going down it
    // was never told about.
    if (firstPressSeen)
        sendKey(to, QEvent::KeyPress, key, modifiers, false);
    // Five is more than the slider has steps, so a held arrow key also shows that the value stops
    // at its end.
    for (int repeat = 0; repeat < 5; ++repeat)
        sendKey(to, QEvent::KeyPress, key, modifiers, true);
    // The release is not marked as a repeat, so a control that acts on release, as Qt buttons do
    // for Space, gets its chance to act here.
    sendKey(to, QEvent::KeyRelease, key, modifiers, false);
}

// Gives the colour a card's centre should have, read from the picture in the program's resources.
// Integer halving picks pixel 100, 100 of a 200-pixel picture and 75, 75 of a 150-pixel one.
QColor centrePixelOf(const QString &picture)
{
    const QImage image(QStringLiteral(":/pictures/%1.png").arg(picture));
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

} // namespace

// Qt Test finds the tests through the meta-object, so a test must be a private slot here to run,
// and a _data slot must keep the exact name of the test it feeds.
class WindowTest : public QObject {
    Q_OBJECT

private slots:
    void controlsStandAtTheirDesignPlaces_data();
    void controlsStandAtTheirDesignPlaces();
    void theBoardShowsGreyCoversOnBlue();
    void aLiftedCoverShowsItsFaceAndAFoundPairShowsBlue();
    void theLogoLeavesOneRowOfBackgroundAboveIt();
    void picturesAreFittedIntoTheirBoxes_data();
    void picturesAreFittedIntoTheirBoxes();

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

    void timersRunWhileAMessageIsOpen();
    void theCompletionMessageOpensOverTheInformation();

    void focusMovesOnlyAmongButtonsAndSlider();
    void aKeyActsOnlyAsTheFocusedControlTakesIt_data();
    void aKeyActsOnlyAsTheFocusedControlTakesIt();
    void aHeldKeyPressesAButtonOncePerPress_data();
    void aHeldKeyPressesAButtonOncePerPress();
    void aHeldEnterPressesNothingInTheBoxItOpened_data();
    void aHeldEnterPressesNothingInTheBoxItOpened();

    void aNewGameStoresTheChoiceAndStartsTheProgramAnew();
    void aNewGameFollowsTheFolderMovedDuringPlay();
    void aFailedLaunchIsReportedAndTheGameGoesOn();
    void aFailedWriteIsReportedAndNothingIsLaunched();
    void quittingDuringAPauseStopsEverything();
    void altF4ClosesTheWindow();
    void inputQueuedWhenTheWindowClosesReachesNothing_data();
    void inputQueuedWhenTheWindowClosesReachesNothing();
    void aMissingDifficultyFileStopsTheStart();
    void whatHoldsNoStoredBytesStopsTheStartOrTheNewGameAtOnce_data();
    void whatHoldsNoStoredBytesStopsTheStartOrTheNewGameAtOnce();
};

// The control column holds a key for the hash in the test below, so a new row needs an entry there
// too. The rectangles are x, y, width and height.
void WindowTest::controlsStandAtTheirDesignPlaces_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("geometry");
    QTest::newRow("Neues Spiel") << "Button1" << QRect(1136, 232, 80, 22);
    QTest::newRow("slider") << "TrackBar1" << QRect(1080, 160, 177, 19);
    QTest::newRow("label") << "Label1" << QRect(1064, 184, 225, 41);
    QTest::newRow("Beenden") << "Button2" << QRect(1136, 312, 80, 22);
    QTest::newRow("Info") << "Button3" << QRect(1136, 272, 80, 22);
    QTest::newRow("logo") << "Image33" << QRect(1080, 376, 198, 187);
}

void WindowTest::controlsStandAtTheirDesignPlaces()
{
    QFETCH(QString, control);
    QFETCH(QRect, geometry);
    Window window;
    TForm1 &form = *window.form;
    const QHash<QString, QWidget *> controls{
        {"Button1", &form.Button1()}, {"TrackBar1", &form.TrackBar1()}, {"Label1", &form.Label1()},
        {"Button2", &form.Button2()}, {"Button3", &form.Button3()},     {"Image33", &form.Image33()},
    };
    // value() gives a null pointer for a name that is not in the hash, so the names in the table
    // and in the hash have to agree.
    QCOMPARE(controls.value(control)->geometry(), geometry);
    // The canvas must draw at a scale of exactly 1. Tests in this class click and read pixels at
    // literal design coordinates, which would miss their targets at another scale.
    QCOMPARE(form.canvas().controlRect(Board::kFirstCover).width() / Board::kCardSize, 1.0);
}

void WindowTest::theBoardShowsGreyCoversOnBlue()
{
    Window window;
    // One grab serves all the pixel checks below, so they describe the same moment.
    const QImage shot = window.form->grab().toImage();
    QCOMPARE(shot.pixelColor(5, 5), kBackground);
    QCOMPARE(shot.pixelColor(kGapBetweenCards), kBackground);
    // For the slot at 152, 112 the corners checked are 152, 112 and 351, 311, and x 151 just left
    // of it must already be background. The offset is 199 because a 200-pixel square ends at its
    // start plus 199.
    for (const Position &slot : Board::kSlots) {
        // Both corners of each square, edges included, are cover grey.
        QCOMPARE(shot.pixelColor(slot.x, slot.y), kCoverGrey);
        QCOMPARE(shot.pixelColor(slot.x + 199, slot.y + 199), kCoverGrey);
        QCOMPARE(shot.pixelColor(slot.x - 1, slot.y), kBackground);
    }
    QCOMPARE(window.form->Label1().text(), QStringLiteral("Leicht     Mittel     Schwer"));
    QCOMPARE(window.form->windowTitle(), QStringLiteral("Form1"));
}

// In the fixture's deal, pair p lies under covers 16 + p and 24 + p, and those covers hide the
// images p and p + 8. Covers 17 and 25 are therefore pair 1, with images 1 and 9 beneath them.
void WindowTest::aLiftedCoverShowsItsFaceAndAFoundPairShowsBlue()
{
    Window window;
    window.clickCover(17);
    window.clickCover(25);
    // The 150-pixel squirrel of Image1 fills its box like the 200-pixel one of Image9.
    QVERIFY(nearlyEqual(window.pixelAt(window.centreOf(1)), centrePixelOf("eichhoernchenKlein2_150")));
    // Compared exactly, unlike the line before: a 200-pixel picture in a 200-pixel box is drawn
    // 1:1, so no interpolation shifts its colours.
    QCOMPARE(window.pixelAt(window.centreOf(9)), centrePixelOf("eichhoernchenKlein2"));
    const Position slot1 = window.form->game().board().control(1).position;
    // The two points are 197 pixels apart on both axes. A picture left at 150 pixels could not
    // reach both of them, so together they prove that it was scaled up to the box.
    QVERIFY(window.pixelAt({slot1.x + 1, slot1.y + 1}) != kBackground);
    QVERIFY(window.pixelAt({slot1.x + 198, slot1.y + 198}) != kBackground);

    // A found pair stays on show for a pause before it is cleared; by 2000 ms both squares must be
    // plain background.
    window.scheduler.advance(2000ms);
    QCOMPARE(window.pixelAt(window.centreOf(1)), kBackground);
    QCOMPARE(window.pixelAt(window.centreOf(9)), kBackground);
}

void WindowTest::theLogoLeavesOneRowOfBackgroundAboveIt()
{
    // 283 x 264 fitted into 198 x 187 is 198 x 184.71, 1.15 below the box's top,
    // aligned to x 1080 to 1278 and y 377 to 562.
    const QRectF box(1080, 376, 198, 187);
    // Width limits the scale here: 198 / 283 is about 0.6996 and 187 / 264 about 0.7083, and the
    // smaller factor keeps the whole picture inside the box.
    QCOMPARE(fittedPictureRect(QSizeF(283, 264), box, 1.0), QRectF(1080, 377, 198, 185));
    Window window;
    const QImage shot = window.form->grab().toImage();
    // The box covers rows 376 to 562 and the picture rows 377 to 561, so the first and the last
    // row of the box stay background over the full width, x 1080 to 1277.
    for (int x = 1080; x < 1278; ++x) {
        QCOMPARE(shot.pixelColor(x, 376), kBackground);
        QCOMPARE(shot.pixelColor(x, 562), kBackground);
    }
}

// Each row gives a picture size, the box, the device pixel ratio and the rectangle expected from
// fittedPictureRect. No window is needed, because the function is called directly.
void WindowTest::picturesAreFittedIntoTheirBoxes_data()
{
    QTest::addColumn<QSizeF>("picture");
    QTest::addColumn<QRectF>("box");
    QTest::addColumn<qreal>("devicePixelRatio");
    QTest::addColumn<QRectF>("drawn");
    QTest::newRow("same size is drawn 1:1") << QSizeF(200, 200) << QRectF(152, 112, 200, 200) << 1.0
                                           << QRectF(152, 112, 200, 200);
    QTest::newRow("a smaller picture is scaled up") << QSizeF(150, 150) << QRectF(152, 112, 200, 200) << 1.0
                                                   << QRectF(152, 112, 200, 200);
    // The factor is min(200 / 400, 200 / 200) = 0.5, which gives 200 x 100. The 100 units left
    // over in height are split evenly, so the picture starts at y 50.
    QTest::newRow("a wide picture is centred vertically") << QSizeF(400, 200) << QRectF(0, 0, 200, 200) << 1.0
                                                         << QRectF(0, 50, 200, 100);
    // The logo again, on a screen where a device pixel is half a unit. The expected height of
    // 184.5 is a whole 369 device pixels, while ratio 1 gives 185 for the same picture and box.
    QTest::newRow("edges move down to the device grid") << QSizeF(283, 264) << QRectF(1080, 376, 198, 187)
                                                       << 2.0 << QRectF(1080, 377, 198, 184.5);
    // With no width there is no factor to scale by; the answer expected is a default QRectF rather
    // than some rectangle inside the box.
    QTest::newRow("an empty picture draws nothing") << QSizeF(0, 200) << QRectF(0, 0, 200, 200) << 1.0
                                                   << QRectF();
}

void WindowTest::picturesAreFittedIntoTheirBoxes()
{
    QFETCH(QSizeF, picture);
    QFETCH(QRectF, box);
    QFETCH(qreal, devicePixelRatio);
    QFETCH(QRectF, drawn);
    // QRectF compares with a tolerance for floating-point rounding, so the scaled values need not
    // match to the last bit.
    QCOMPARE(fittedPictureRect(picture, box, devicePixelRatio), drawn);
}

void WindowTest::clicksReachOnlyCoversThatTakeThem_data()
{
    // Clicks are given as "cover N" or as a named point; "advance N" lets time pass.
    QTest::addColumn<QString>("script");
    // The numbers of the covers that are not visible when the script ends, in ascending order.
    // Covers of a found pair belong here too, since they do not come back: in the found pair's
    // row, 17 and 25 stay in the list next to the newly lifted 20.
    QTest::addColumn<QList<int>>("lifted");

    QTest::newRow("a click on a cover lifts it") << "cover 20" << QList<int>{20};
    // The first click hides the cover, so the second one meets the picture beneath. It must not
    // count as the second choice of the turn.
    QTest::newRow("a second click lands on the face") << "cover 20; cover 20" << QList<int>{20};
    // 17 and 18 do not match, as the partner of 17 is 25. Until the pause is over the board takes
    // no third choice, and no time passes in this script.
    QTest::newRow("a locked board takes no click") << "cover 17; cover 18; cover 19" << QList<int>{17, 18};
    QTest::newRow("a found pair's square takes no click")
        << "cover 17; cover 25; advance 2000; cover 18; cover 19; advance 5000; cover 17; cover 25; cover 20"
        << QList<int>{17, 20, 25};
    // The found pair's row above ends with a click on 20 for a reason: if the clicks on the empty
    // squares of 17 and 25 had counted as two choices, the board would be locked and 20 would stay
    // covered.
    QTest::newRow("the label, the logo and the background do nothing")
        << "label; logo; gap; corner" << QList<int>{};
    // The point 152, 112 is the top left pixel of cover 17, so the hit area has to include its
    // first row and column.
    QTest::newRow("the edge of a cover belongs to it") << "edge" << QList<int>{17};
}

void WindowTest::clicksReachOnlyCoversThatTakeThem()
{
    QFETCH(QString, script);
    QFETCH(QList<int>, lifted);
    Window window;
    // The first two points lie inside the rectangles of Label1 and Image33, and the last is the
    // top left pixel of cover 17. A step whose name is missing here would click at 0, 0, since
    // value() then gives a default QPoint.
    const QHash<QString, QPoint> places{
        {"label", {1100, 200}}, {"logo", {1180, 470}}, {"gap", kGapBetweenCards}, {"corner", {5, 5}},
        {"edge", {152, 112}},
    };
    // Steps are split at semicolons and trimmed, so the spaces after them do not matter. The first
    // word chooses the action and the second, where there is one, is its number.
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
    // The range includes kLastCover. Walking it upwards yields the ascending order that the
    // expected lists are written in.
    for (int cover = Board::kFirstCover; cover <= Board::kLastCover; ++cover) {
        if (!window.form->game().board().control(cover).visible)
            liftedNow.append(cover);
    }
    QCOMPARE(liftedNow, lifted);
    // Clicking covers, empty squares, the label or the logo must not open a box either.
    QVERIFY(window.dialogs.messages.isEmpty());
}

void WindowTest::hoverTurnsOrangeAndLeavingTurnsGrey()
{
    Window window;
    window.moveTo(window.centreOf(17));
    QCOMPARE(window.pixelAt(window.centreOf(17)), kHoverOrange);
    // Still well inside the same 200-pixel cover, so moving within a cover must not drop the
    // highlight.
    window.moveTo(window.centreOf(17) + QPoint(30, 30));
    QCOMPARE(window.pixelAt(window.centreOf(17)), kHoverOrange);
    // Leaving gives kRestingGrey, not the kCoverGrey of a cover that was never hovered.
    window.moveTo(kGapBetweenCards);
    QCOMPARE(window.pixelAt(window.centreOf(17)), kRestingGrey);
    // The pointer's shape follows the position too: an arrow over the background, a hand over a
    // cover that can be clicked.
    QCOMPARE(window.form->canvas().cursor().shape(), Qt::ArrowCursor);
    window.moveTo(window.centreOf(18));
    QCOMPARE(window.form->canvas().cursor().shape(), Qt::PointingHandCursor);
}

void WindowTest::theOldCoverTurnsGreyBeforeTheNextTurnsOrange()
{
    // At most one cover is ever orange: the leave comes before the next move.
    Window window;
    // Records the canvas signals in the order they are emitted. Pixels read after each move would
    // show the final colours but not whether the leave came first.
    QStringList events;
    CardCanvas &canvas = window.form->canvas();
    connect(&canvas, &CardCanvas::coverMouseMove, &canvas, [&](int cover) { events << QStringLiteral("move %1").arg(cover); });
    connect(&canvas, &CardCanvas::coverMouseLeave, &canvas, [&](int cover) { events << QStringLiteral("leave %1").arg(cover); });
    window.moveTo(window.centreOf(17));
    window.moveTo(window.centreOf(17) + QPoint(100, 0)); // the cover's right edge
    window.moveTo(window.centreOf(18));
    // The second move stays on 17 and brings no leave. Crossing over to 18 brings two signals from
    // one move, and the leave has to be the earlier one.
    QCOMPARE(events, (QStringList{"move 17", "move 17", "leave 17", "move 18"}));
}

void WindowTest::lockedCoversDoNotReactToThePointer()
{
    Window window;
    // 17 and 18 do not match, which locks the board for the pause. The scheduler is not advanced,
    // so the lock holds for the rest of the test.
    window.clickCover(17);
    window.clickCover(18);
    window.moveTo(window.centreOf(19));
    window.moveTo(window.centreOf(20));
    // kCoverGrey, not kRestingGrey: neither a hover nor a leave may have touched these covers.
    QCOMPARE(window.pixelAt(window.centreOf(19)), kCoverGrey);
    QCOMPARE(window.pixelAt(window.centreOf(20)), kCoverGrey);
}

void WindowTest::aMotionlessPointerLeavesTheSecondCoverOrange()
{
    // The clicked cover stays the hovered control until the pointer moves again.
    Window window;
    window.moveTo(window.centreOf(17));
    window.clickCover(17);
    window.moveTo(window.centreOf(18));
    window.clickCover(18);
    // The fixture's default difficulty is 5000, the pause in milliseconds, so both covers have
    // just come back.
    window.scheduler.advance(5000ms);
    // The pointer's move to 18 ended the hover on 17, which therefore returns grey. Nothing has
    // moved since the click on 18, so that cover returns still highlighted.
    QCOMPARE(window.pixelAt(window.centreOf(17)), kRestingGrey);
    QCOMPARE(window.pixelAt(window.centreOf(18)), kHoverOrange);
    window.moveTo(kGapBetweenCards);
    QCOMPARE(window.pixelAt(window.centreOf(18)), kRestingGrey);
}

// A hover replaces a cover's picture for good: once left it is kRestingGrey, and being lifted and
// put back does not restore the kCoverGrey it had at the start.
void WindowTest::theDesignPictureNeverReturnsAfterAHover()
{
    Window window{"1000"};
    window.moveTo(window.centreOf(17));
    window.moveTo(kGapBetweenCards);
    // Each round lifts two covers that do not match and lets the 1000 ms pause end, so both lie on
    // the board again before the next round clicks them.
    for (int round = 0; round < 3; ++round) {
        window.clickCover(17);
        window.clickCover(18);
        window.moveTo(kGapBetweenCards);
        window.scheduler.advance(1000ms);
    }
    QCOMPARE(window.pixelAt(window.centreOf(17)), kRestingGrey);
    QCOMPARE(window.pixelAt(window.centreOf(19)), kCoverGrey); // never hovered
}

void WindowTest::thePointerLeavingTheWindowTurnsTheCoverGrey()
{
    Window window;
    window.moveTo(window.centreOf(17));
    // Sent by hand to the canvas, because leaving the window gives no further mouse move from
    // which the canvas could tell that the pointer is gone.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&window.form->canvas(), &leave);
    QCOMPARE(window.pixelAt(window.centreOf(17)), kRestingGrey);
    // The colour alone is not enough; the canvas must also forget which control was hovered, or a
    // later move would start from a stale one.
    QCOMPARE(window.form->canvas().hoveredControl(), int(CardCanvas::kNone));
}

// The failing launch is what makes "Neues Spiel" open a box at all: the error is reported and the
// window stays. With a launch that succeeds the window would close instead.
void WindowTest::aBoxOpenedFromTheKeyboardLeavesTheCoverUnderThePointerOrange_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("launchFails");
    QTest::addColumn<QString>("caption");
    QTest::newRow("Info by Enter") << "Button3" << false << "Tovrik";
    QTest::newRow("Fehler after Neues Spiel by Enter") << "Button1" << true << "Fehler";
}

void WindowTest::aBoxOpenedFromTheKeyboardLeavesTheCoverUnderThePointerOrange()
{
    // Qt sends a leave of its own while it opens a modal box; the pointer did not move.
    QFETCH(QString, button);
    QFETCH(bool, launchFails);
    QFETCH(QString, caption);
    // This fixture opens real message boxes instead of recording the text, since the leave in
    // question comes from Qt's own handling of modal windows.
    RealBoxesWindow window;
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
    QColor whileOpen;
    // Set up before the key is pressed, because the press does not come back until the box it
    // opens has been closed. The pixel is read in the callback, while the box is still up.
    closeTheNextBox(boxes, [&] { whileOpen = window.pixelAt(cover); });
    QTest::keyClick(focused, Qt::Key_Return);

    QCOMPARE(boxes.size(), 1);
    // An entry in boxes begins with the caption and a bar, so this also makes sure that the
    // expected box was opened and not another one.
    QVERIFY2(boxes.first().startsWith(caption + u'|'), qPrintable(boxes.first()));
    QCOMPARE(whileOpen, kHoverOrange);
    QCOMPARE(window.pixelAt(cover), kHoverOrange);
    QCOMPARE(window.form->canvas().hoveredControl(), 21);
    // The highlight goes on as before once the pointer moves.
    window.moveTo(kGapBetweenCards);
    QCOMPARE(window.pixelAt(cover), kRestingGrey);
}

void WindowTest::aHoverRepaintsOnlyThatCard()
{
    // An idle board costs nothing; a hover redraws one card, not the window.
    Window window;
    CardCanvas &canvas = window.form->canvas();
    // Lets the paints from showing the window finish before the recorder is installed; otherwise
    // they would be counted against the clock ticks.
    QApplication::processEvents();
    QRegion painted;
    // Adds up the regions of the paint events that reach the canvas. Returning false lets the
    // event carry on, so the canvas still paints as usual.
    struct PaintRecorder : QObject {
        QRegion *region;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                *region += static_cast<QPaintEvent *>(event)->region();
            return false;
        }
    } recorder;
    recorder.region = &painted;
    canvas.installEventFilter(&recorder);

    window.scheduler.advance(3000ms); // three clock ticks repaint nothing
    // Widget updates are queued, so a repaint asked for by a tick would become visible to the
    // recorder only once the events are processed.
    QApplication::processEvents();
    QVERIFY2(painted.isEmpty(), "the clock tick repainted the board");

    window.moveTo(window.centreOf(22));
    QApplication::processEvents();
    // Without this check the next one would prove nothing, since an empty region fits inside any
    // card.
    QVERIFY(!painted.isEmpty());
    // toAlignedRect widens fractional edges to whole pixels, so a repaint rounded outwards still
    // counts as inside the card.
    QVERIFY(QRegion(canvas.controlRect(22).toAlignedRect()).contains(painted.boundingRect()));
}

// The pair is lifted at 0 s and the box opened at once, so both the pause and ten clock ticks run
// out while the message is on screen. The clock must read 0:10 and the pair must have scored.
void WindowTest::timersRunWhileAMessageIsOpen()
{
    Window window;
    window.clickCover(17);
    window.clickCover(25);
    // Runs while the recorded message counts as open, in place of the time a player would spend
    // reading it.
    window.dialogs.whileOpen = [&] { window.scheduler.advance(10s); };
    window.clickAt(window.form->Button3().geometry().center());
    QCOMPARE(window.dialogs.messages.size(), 1);
    QVERIFY(window.dialogs.messages.first().endsWith(
        QStringLiteral(" Die Karten permutieren nach jedem Neustart pseudo-zufällig.")));
    QCOMPARE(window.form->game().clock().text(), QStringLiteral("0:10"));
    QCOMPARE(window.form->game().Punktestand(), 1);
}

// Timeline: 0.5 s at the start and seven rounds of 2 s make 14.5 s when the last pair is lifted.
// Another 1.5 s leads to 16 s, when the information opens, and the game ends during the second
// that passes while it is open.
void WindowTest::theCompletionMessageOpensOverTheInformation()
{
    Window window;
    // The half second keeps the ends of the pauses away from the whole seconds of the clock, so
    // the time in the final message does not depend on which of two timers due together runs
    // first.
    window.scheduler.advance(500ms);
    for (int pair = 1; pair <= 7; ++pair) {
        window.clickCover(16 + pair);
        window.clickCover(24 + pair);
        window.scheduler.advance(2000ms);
    }
    window.clickCover(24);
    window.clickCover(32);
    window.scheduler.advance(1500ms);
    window.dialogs.whileOpen = [&] { window.scheduler.advance(1000ms); };
    window.clickAt(window.form->Button3().geometry().center());
    QCOMPARE(window.dialogs.messages.size(), 2);
    // The pause ends at 16.5 s at the latest, before the tick at 17 s, so the time reported is
    // 0:16. Second place in the list shows that the information was already open.
    QCOMPARE(window.dialogs.messages.at(1), QStringLiteral("Sehr gut! Benötigte Zeit: 0:16 Minuten."));
}

void WindowTest::focusMovesOnlyAmongButtonsAndSlider()
{
    Window window;
    TForm1 &form = *window.form;
    form.activateWindow();
    form.Button1().setFocus();
    QList<QWidget *> visited;
    // Four steps for four controls: the last one must arrive back at Button1, which shows that the
    // order is a closed ring with nothing else in it.
    for (int step = 0; step < 4; ++step) {
        // Each key goes to whatever holds the focus at that moment, as a real key would, not to a
        // fixed widget.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.append(QApplication::focusWidget());
    }
    QCOMPARE(visited, (QList<QWidget *>{&form.TrackBar1(), &form.Button2(), &form.Button3(), &form.Button1()}));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), &form.Button3());
}

void WindowTest::aKeyActsOnlyAsTheFocusedControlTakesIt_data()
{
    // Outcomes: "Neues Spiel", "Beenden" or "Info" pressed; "focus" and the control
    // it moved to; "slider" and its new value; "nothing".
    QTest::addColumn<QString>("control");
    // Rows for the buttons start at 2, the middle of the slider, so that a key wrongly reaching it
    // would show as a change in either direction.
    QTest::addColumn<int>("sliderStart");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("outcome");

    const Qt::KeyboardModifiers none;
    const struct {
        const char *name;
        const char *control;
    } buttons[] = {{"Neues Spiel", "Button1"}, {"Beenden", "Button2"}, {"Info", "Button3"}};
    // The keypad's Enter arrives with KeypadModifier set, so a button must accept that modifier
    // while it refuses Shift, Ctrl and Alt.
    const struct {
        const char *name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } pressKeys[] = {
        {"Enter", Qt::Key_Return, {}}, {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier}, {"Space", Qt::Key_Space, {}}};
    const struct {
        const char *name;
        Qt::Key key;
    } idleKeys[] = {
        {"Left", Qt::Key_Left},     {"Right", Qt::Key_Right},         {"Up", Qt::Key_Up},
        {"Down", Qt::Key_Down},     {"Page Up", Qt::Key_PageUp},      {"Page Down", Qt::Key_PageDown},
        {"Home", Qt::Key_Home},     {"End", Qt::Key_End},             {"Escape", Qt::Key_Escape},
        {"Select", Qt::Key_Select}, {"another key", Qt::Key_A},
    };
    // Each is added to the modifiers a key already has, so Shift with keypad Enter is tested as
    // both modifiers together.
    const struct {
        const char *name;
        Qt::KeyboardModifier modifier;
    } chords[] = {{"Shift", Qt::ShiftModifier}, {"Ctrl", Qt::ControlModifier}, {"Alt", Qt::AltModifier}};

    // Three buttons with three pressing keys and eleven idle ones make 42 rows. The button's name
    // serves as the outcome as well, so it must match the text the test puts together.
    for (const auto &button : buttons) {
        for (const auto &press : pressKeys) {
            QTest::addRow("%s: %s presses it", button.name, press.name)
                << button.control << 2 << int(press.key) << press.modifiers << button.name;
        }
        for (const auto &idle : idleKeys) {
            QTest::addRow("%s: %s does nothing", button.name, idle.name)
                << button.control << 2 << int(idle.key) << none << "nothing";
        }
    }
    for (const auto &chord : chords) {
        for (const auto &press : pressKeys) {
            QTest::addRow("Info: %s+%s does nothing", chord.name, press.name)
                << "Button3" << 2 << int(press.key) << (press.modifiers | chord.modifier) << "nothing";
        }
    }
    QTest::newRow("Beenden: Tab moves on to Info") << "Button2" << 2 << int(Qt::Key_Tab) << none << "focus Button3";
    // Sent as Tab with the Shift modifier, the other form besides Key_Backtab in which a step
    // backwards can arrive.
    QTest::newRow("Beenden: Shift+Tab moves back to the slider")
        << "Button2" << 2 << int(Qt::Key_Tab) << Qt::KeyboardModifiers(Qt::ShiftModifier) << "focus TrackBar1";
    QTest::newRow("Info: Ctrl+Tab does nothing") << "Button3" << 2 << int(Qt::Key_Tab)
                                                 << Qt::KeyboardModifiers(Qt::ControlModifier) << "nothing";

    // Down counts as up and Up as down: Down leads from 1 to 2, towards Schwer, in the same
    // direction as Right.
    QTest::newRow("slider: Right steps up") << "TrackBar1" << 1 << int(Qt::Key_Right) << none << "slider 2";
    QTest::newRow("slider: Down steps up") << "TrackBar1" << 1 << int(Qt::Key_Down) << none << "slider 2";
    QTest::newRow("slider: Left steps down") << "TrackBar1" << 3 << int(Qt::Key_Left) << none << "slider 2";
    QTest::newRow("slider: Up steps down") << "TrackBar1" << 3 << int(Qt::Key_Up) << none << "slider 2";
    // At either end the step is dropped, not wrapped around, so the value stays and the outcome is
    // "nothing".
    QTest::newRow("slider: Up stops at Leicht") << "TrackBar1" << 1 << int(Qt::Key_Up) << none << "nothing";
    QTest::newRow("slider: Right stops at Schwer") << "TrackBar1" << 3 << int(Qt::Key_Right) << none << "nothing";
    QTest::newRow("slider: End gives Schwer") << "TrackBar1" << 1 << int(Qt::Key_End) << none << "slider 3";
    QTest::newRow("slider: Home gives Leicht") << "TrackBar1" << 3 << int(Qt::Key_Home) << none << "slider 1";
    QTest::newRow("slider: Page Down does nothing") << "TrackBar1" << 2 << int(Qt::Key_PageDown) << none << "nothing";
    QTest::newRow("slider: Page Up does nothing") << "TrackBar1" << 2 << int(Qt::Key_PageUp) << none << "nothing";
    QTest::newRow("slider: Enter does nothing") << "TrackBar1" << 2 << int(Qt::Key_Return) << none << "nothing";
    QTest::newRow("slider: Space does nothing") << "TrackBar1" << 2 << int(Qt::Key_Space) << none << "nothing";
    QTest::newRow("slider: another key does nothing") << "TrackBar1" << 2 << int(Qt::Key_A) << none << "nothing";
    QTest::newRow("slider: Tab moves on to Beenden") << "TrackBar1" << 2 << int(Qt::Key_Tab) << none << "focus Button2";
}

void WindowTest::aKeyActsOnlyAsTheFocusedControlTakesIt()
{
    // Only Tab, Shift+Tab, Enter and Space on a button and the slider's own keys do
    // anything; Qt's arrow-key focus moves and modified presses would.
    QFETCH(QString, control);
    QFETCH(int, sliderStart);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, outcome);
    Window window;
    TForm1 &form = *window.form;
    const QHash<QString, QWidget *> controls{
        {"Button1", &form.Button1()}, {"TrackBar1", &form.TrackBar1()}, {"Button2", &form.Button2()},
        {"Button3", &form.Button3()},
    };
    // Set before the key is sent, so that a later difference from sliderStart can be put down to
    // the key.
    form.TrackBar1().setValue(sliderStart);
    form.activateWindow();
    controls.value(control)->setFocus();
    // A guard for the test itself: if the focus did not arrive, the key would go elsewhere and a
    // "nothing" row would pass without testing anything.
    QCOMPARE(QApplication::focusWidget(), controls.value(control));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);

    // Collects every effect that is found, not just the expected one. A key that pressed Info and
    // also moved the slider gives "Info, slider 3" and fails against either alone.
    QStringList happened;
    // Asked first because a new game closes the window as well. A hidden window means "Beenden"
    // only when nothing was launched.
    if (!window.launcher.launched.isEmpty())
        happened << QStringLiteral("Neues Spiel");
    else if (!form.isVisible())
        happened << QStringLiteral("Beenden");
    if (!window.dialogs.messages.isEmpty())
        happened << QStringLiteral("Info");
    // Skipped once the window is closed, since it then loses the focus whatever the key did. The
    // reverse lookup names the control that has it now, or "elsewhere" for a widget outside the
    // four.
    if (form.isVisible() && QApplication::focusWidget() != controls.value(control))
        happened << QStringLiteral("focus %1").arg(controls.key(QApplication::focusWidget(), QStringLiteral("elsewhere")));
    if (form.TrackBar1().value() != sliderStart)
        happened << QStringLiteral("slider %1").arg(form.TrackBar1().value());
    const QString seen = happened.isEmpty() ? QStringLiteral("nothing") : happened.join(QStringLiteral(", "));
    QCOMPARE(seen, outcome);
}

void WindowTest::aHeldKeyPressesAButtonOncePerPress_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    // False for a key that went down before the window existed: only its repeats arrive.
    QTest::addColumn<bool>("firstPressSeen");
    // For the buttons this counts presses, for the slider the steps it moved.
    QTest::addColumn<int>("presses");
    const Qt::KeyboardModifiers none;
    QTest::newRow("Neues Spiel, Enter") << "Button1" << int(Qt::Key_Return) << none << true << 1;
    QTest::newRow("Neues Spiel, keypad Enter")
        << "Button1" << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << true << 1;
    QTest::newRow("Neues Spiel, Space") << "Button1" << int(Qt::Key_Space) << none << true << 1;
    QTest::newRow("Info, Enter") << "Button3" << int(Qt::Key_Return) << none << true << 1;
    QTest::newRow("Info, Space") << "Button3" << int(Qt::Key_Space) << none << true << 1;
    // A repeat without a first press must not press a button. This matters after a new game, when
    // the key that started it may still be down as the next window appears.
    QTest::newRow("Neues Spiel, Enter held from before") << "Button1" << int(Qt::Key_Return) << none << false << 0;
    QTest::newRow("Neues Spiel, Space held from before") << "Button1" << int(Qt::Key_Space) << none << false << 0;
    QTest::newRow("Info, Enter held from before") << "Button3" << int(Qt::Key_Return) << none << false << 0;
    // The slider's own keys repeat, as a slider's do: one step each, up to its end.
    QTest::newRow("slider, Right steps on") << "TrackBar1" << int(Qt::Key_Right) << none << true << 2;
    QTest::newRow("slider, Right held from before steps on") << "TrackBar1" << int(Qt::Key_Right) << none << false << 2;
}

void WindowTest::aHeldKeyPressesAButtonOncePerPress()
{
    // A held Enter used to press the button on every repeat: one new game after another.
    QFETCH(QString, control);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, firstPressSeen);
    QFETCH(int, presses);
    Window window;
    // The window stays, so every press of "Neues Spiel" shows as an attempt to launch.
    window.launcher.succeeds = false;
    TForm1 &form = *window.form;
    // The casts are needed because the conditional operator requires one common type, and the
    // buttons and the slider are of different classes.
    QWidget *focused = control == u"Button1" ? static_cast<QWidget *>(&form.Button1())
        : control == u"Button3"              ? static_cast<QWidget *>(&form.Button3())
                                             : static_cast<QWidget *>(&form.TrackBar1());
    form.activateWindow();
    focused->setFocus();

    holdKey(focused, key, modifiers, firstPressSeen);

    // What counts as a press depends on the control: launch attempts, messages shown, or steps
    // above the starting value of 1.
    const int pressed = control == u"Button1" ? int(window.launcher.launched.size())
        : control == u"Button3"               ? int(window.dialogs.messages.size())
                                              : form.TrackBar1().value() - 1;
    QCOMPARE(pressed, presses);
    QVERIFY(form.isVisible());
}

void WindowTest::aHeldEnterPressesNothingInTheBoxItOpened_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("caption");
    QTest::newRow("Info") << "Button3" << "Tovrik";
    QTest::newRow("Fehler after Neues Spiel") << "Button1" << "Fehler";
}

void WindowTest::aHeldEnterPressesNothingInTheBoxItOpened()
{
    // The repeats of the Enter that opened a box reach the box's OK button.
    QFETCH(QString, button);
    QFETCH(QString, caption);
    RealBoxesWindow window;
    // Makes "Neues Spiel" end in an error box. The Info row opens its box without launching
    // anything, so the setting does not affect it.
    window.launcher.succeeds = false;
    QWidget *focused = button == u"Button1" ? &window.form->Button1() : &window.form->Button3();
    window.form->activateWindow();
    focused->setFocus();
    QStringList boxes;
    bool openAfterTheRepeats = false;
    // The callback runs while the box is open. It stores its finding in a variable because a
    // failing QVERIFY inside the lambda would only leave the lambda, and the test would go on.
    closeTheNextBox(boxes, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // The repeats are sent straight to the default button, the one that Enter would press.
        QWidget *okButton = box->defaultButton();
        for (int repeat = 0; repeat < 5; ++repeat)
            sendKey(okButton, QEvent::KeyPress, Qt::Key_Return, {}, true);
        openAfterTheRepeats = box->isVisible();
    });
    // A first press without its release: the key is still down when the box appears, which is why
    // repeats follow.
    sendKey(focused, QEvent::KeyPress, Qt::Key_Return, {}, false);

    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes.first().startsWith(caption + u'|'), qPrintable(boxes.first()));
    QVERIFY(openAfterTheRepeats);
}

void WindowTest::aNewGameStoresTheChoiceAndStartsTheProgramAnew()
{
    Window window{"300"};
    QCOMPARE(window.form->TrackBar1().value(), 1); // 300 ms names no difficulty
    window.form->TrackBar1().setValue(3);
    window.clickAt(window.form->Button1().geometry().center());
    // Position 3 of the slider is stored as 1000. The old content, 300, must have been replaced
    // before the new program starts, as that program reads the file.
    QCOMPARE(window.difficultyOnDisk(), QByteArray("1000"));
    // What is launched is the program's own path, in the folder that also holds the difficulty
    // file.
    QCOMPARE(window.launcher.launched, QStringList{window.dir.filePath("Tovrik")});
    QVERIFY(!window.form->isVisible());
    QVERIFY(window.dialogs.errors.isEmpty());
}

void WindowTest::aFailedLaunchIsReportedAndTheGameGoesOn()
{
    Window window;
    window.launcher.succeeds = false;
    window.clickCover(17);
    window.clickAt(window.form->Button1().geometry().center());
    QCOMPARE(window.dialogs.errors.size(), 1);
    QVERIFY(window.form->isVisible());
    // The card lifted before the failed launch still counts as the first choice of the turn.
    QVERIFY(window.form->game().Erstegewaehlt());
    // The clock must go on as well: a failed launch may not leave the timers stopped.
    window.scheduler.advance(1000ms);
    QCOMPARE(window.form->game().clock().text(), QStringLiteral("0:01"));
}

void WindowTest::aFailedWriteIsReportedAndNothingIsLaunched()
{
    Window window{"2500"};
    // A directory where the file should be: it cannot be replaced, even by root.
    QVERIFY(QFile::remove(window.dir.filePath("difficulty.txt")));
    QVERIFY(QDir(window.dir.path()).mkdir("difficulty.txt"));
    window.clickAt(window.form->Button1().geometry().center());
    QCOMPARE(window.dialogs.errors.size(), 1);
    // Compares the beginning only, because the cause that follows is worded by the system.
    QVERIFY2(window.dialogs.errors.first().startsWith(
        QStringLiteral("Datei \"%1\" kann nicht erstellt werden. ")
            .arg(QDir::toNativeSeparators(window.dir.filePath("difficulty.txt")))),
        qPrintable(window.dialogs.errors.first()));
    // Storing comes before launching, and a failure there must end the attempt; a new program
    // would otherwise start with the old difficulty.
    QVERIFY(window.launcher.launched.isEmpty());
    QVERIFY(window.form->isVisible());
}

void WindowTest::quittingDuringAPauseStopsEverything()
{
    Window window;
    window.scheduler.advance(1000ms);
    window.clickCover(17);
    window.clickCover(25);
    // Closes the window while the pair is still in its pause, with both that timer and the clock
    // running.
    window.clickAt(window.form->Button2().geometry().center());
    QVERIFY(!window.form->isVisible());
    window.scheduler.advance(10s);
    // Ten seconds later nothing has moved: the clock stands at its last tick, the pair has not
    // scored and its card was not removed.
    QCOMPARE(window.form->game().clock().text(), QStringLiteral("0:01"));
    QCOMPARE(window.form->game().Punktestand(), 0);
    QVERIFY(!window.form->game().board().control(17).removed);
}

void WindowTest::altF4ClosesTheWindow()
{
    Window window;
    window.form->activateWindow();
    QTest::keyClick(window.form.get(), Qt::Key_F4, Qt::AltModifier);
    QVERIFY(!window.form->isVisible());
    // Closing has to cancel the timers as well as hide the window, so nothing may remain in the
    // scheduler.
    QCOMPARE(window.scheduler.pending(), std::size_t{0});
}

void WindowTest::aNewGameFollowsTheFolderMovedDuringPlay()
{
    // The folder of the start was kept, so a renamed one broke "Neues Spiel".
    Window window{"2500"};
    QTemporaryDir moved;
    QVERIFY(QFile::rename(window.dir.filePath("difficulty.txt"), moved.filePath("difficulty.txt")));
    // Changes the answer to where the program lies while the window is open. The form has to ask
    // again at "Neues Spiel" rather than rely on the path it had at the start.
    window.executable.at = toNativePath(moved.filePath("Tovrik"));
    window.form->TrackBar1().setValue(3);

    window.clickAt(window.form->Button1().geometry().center());

    QCOMPARE(window.dialogs.errors, QStringList());
    QFile written(moved.filePath("difficulty.txt"));
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), QByteArray("1000"));
    // The new choice must go to the new folder alone, without a second file being left behind in
    // the old one.
    QVERIFY(!QFile::exists(window.dir.filePath("difficulty.txt")));
    QCOMPARE(window.launcher.launched, QStringList{moved.filePath("Tovrik")});
}

void WindowTest::inputQueuedWhenTheWindowClosesReachesNothing_data()
{
    QTest::addColumn<QString>("closedBy");
    QTest::addColumn<QString>("queued");
    QTest::newRow("a double click on Neues Spiel") << "Neues Spiel" << "Neues Spiel";
    QTest::newRow("Neues Spiel, then Enter on Info") << "Neues Spiel" << "Info by Enter";
    QTest::newRow("Beenden, then Neues Spiel") << "Beenden" << "Neues Spiel";
    QTest::newRow("Beenden, then a cover") << "Beenden" << "cover";
    QTest::newRow("the window manager, then Neues Spiel") << "window manager" << "Neues Spiel";
    QTest::newRow("the window manager, then Enter on Info") << "window manager" << "Info by Enter";
}

void WindowTest::inputQueuedWhenTheWindowClosesReachesNothing()
{
    // A double click, or a click while the program is busy, leaves input waiting in
    // the queue when the window closes; Qt still delivers it to the closed window.
    QFETCH(QString, closedBy);
    QFETCH(QString, queued);
    Window window;
    TForm1 &form = *window.form;
    // 3 is stored as 1000 while the fixture's file holds 5000, so the file tells at the end
    // whether a new game was begun.
    form.TrackBar1().setValue(3);
    form.activateWindow();
    // Enter is sent to the window and goes to the focused control, so Info must have the focus for
    // the "Info by Enter" rows.
    form.Button3().setFocus();
    QWindow *handle = form.windowHandle();
    // Each input runs when the queue reaches it, through the window as the system
    // delivers it.
    const auto queue = [&](auto input) { QMetaObject::invokeMethod(&form, input, Qt::QueuedConnection); };
    const auto post = [&](const QString &input) {
        const auto click = [&](QPoint point) {
            // The point and the handle are captured by value, since the lambda runs from the queue
            // after this call has returned.
            queue([handle, point] { QTest::mouseClick(handle, Qt::LeftButton, {}, point); });
        };
        if (input == u"Neues Spiel")
            click(form.Button1().geometry().center());
        else if (input == u"Beenden")
            click(form.Button2().geometry().center());
        else if (input == u"cover")
            click(window.centreOf(17));
        else if (input == u"window manager")
            queue([&form] { form.close(); });
        else
            queue([handle] { QTest::keyClick(handle, Qt::Key_Return); });
    };
    // Both inputs are queued before any event is processed, so the second is already waiting when
    // the first closes the window.
    post(closedBy);
    post(queued);
    QCoreApplication::processEvents();

    QVERIFY(!form.isVisible());
    const bool newGame = closedBy == u"Neues Spiel";
    // A double click on "Neues Spiel" must launch one program, not two; the other ways of closing
    // must launch none.
    QCOMPARE(window.launcher.launched.size(), newGame ? 1 : 0);
    QCOMPARE(window.difficultyOnDisk(), newGame ? QByteArray("1000") : QByteArray("5000"));
    QVERIFY(window.dialogs.messages.isEmpty());
    QVERIFY(window.dialogs.errors.isEmpty());
    QVERIFY(form.game().board().control(17).visible);
}

void WindowTest::aMissingDifficultyFileStopsTheStart()
{
    QTemporaryDir dir;
    VirtualScheduler scheduler;
    RecordingDialogs dialogs;
    RecordingLauncher launcher;
    ScriptedRandom random;
    const PlacedExecutable executable(toNativePath(dir.filePath("Tovrik")));
    // The folder is empty, so the constructor cannot read a difficulty and throws. The services
    // are created before it and outlive it, which lets the scheduler be examined afterwards.
    QVERIFY_THROWS_EXCEPTION(EFOpenError, TForm1({scheduler, dialogs, launcher, random, executable}));
    // Nothing of the half-built window is left to fire.
    QCOMPARE(scheduler.pending(), std::size_t{0});
}

void WindowTest::whatHoldsNoStoredBytesStopsTheStartOrTheNewGameAtOnce_data()
{
    QTest::addColumn<bool>("atStart");
    QTest::addColumn<NoStoredFile>("kind");
    QTest::addColumn<QString>("message");
    // The placeholder stays in the table and is filled in by the test, because the path lies in a
    // temporary folder that does not exist yet.
    const QString cannotOpen = QStringLiteral("Datei %1 kann nicht geöffnet werden. ");
    const QString notAFile = cannotOpen + QStringLiteral("Das ist keine reguläre Datei, sondern ein Gerät oder eine Pipe");
    const QString cannotCreate = QStringLiteral("Datei \"%1\" kann nicht erstellt werden. ");
    QString nobodyReads = systemCause(Cause::NobodyReads);
    // Drops one final full stop if the system's text ends in one, and leaves the text alone
    // otherwise.
    nobodyReads.chop(nobodyReads.endsWith(u'.') ? 1 : 0);
    // Pipes and devices are turned away at the start for not being regular files. The socket's row
    // expects the system's own cause for the failed opening instead.
    QTest::newRow("start, a pipe") << true << NoStoredFile::Fifo << notAFile;
    QTest::newRow("start, a link to /dev/zero") << true << NoStoredFile::LinkToZero << notAFile;
    QTest::newRow("start, a link to /dev/urandom") << true << NoStoredFile::LinkToRandom << notAFile;
    QTest::newRow("start, a socket") << true << NoStoredFile::Socket << cannotOpen + nobodyReads;
    QTest::newRow("new game, a pipe") << false << NoStoredFile::Fifo << cannotCreate + nobodyReads;
    QTest::newRow("new game, a socket") << false << NoStoredFile::Socket << cannotCreate + nobodyReads;
}

void WindowTest::whatHoldsNoStoredBytesStopsTheStartOrTheNewGameAtOnce()
{
    // A pipe froze the start or the window for good; an endless device was read until
    // memory ran out.
    QFETCH(bool, atStart);
    QFETCH(NoStoredFile, kind);
    QFETCH(QString, message);
    if (atStart) {
        QTemporaryDir dir;
        // Not every system can create each kind, so the row is skipped there instead of failing.
        if (!makeNoStoredFile(dir.filePath("difficulty.txt"), kind))
            QSKIP("this system makes no such thing at a file's name");
        VirtualScheduler scheduler;
        RecordingDialogs dialogs;
        RecordingLauncher launcher;
        ScriptedRandom random;
        const PlacedExecutable executable(toNativePath(dir.filePath("Tovrik")));
        try {
            TForm1({scheduler, dialogs, launcher, random, executable});
            // Reached only if the constructor returned. An exception of another type is not caught
            // here and fails the test too.
            QFAIL("the game started");
        } catch (const EFOpenError &error) {
            QCOMPARE(error.message(), message.arg(QDir::toNativeSeparators(dir.filePath("difficulty.txt"))));
        }
        QCOMPARE(scheduler.pending(), std::size_t{0});
        return;
    }
    Window window{"2500"};
    // Puts the game in the middle of a turn, so that the end of the test can tell whether the
    // failed new game disturbed it.
    window.clickCover(17);
    // The regular file has to go first, because the pipe or socket takes its name.
    QVERIFY(QFile::remove(window.dir.filePath("difficulty.txt")));
    if (!makeNoStoredFile(window.dir.filePath("difficulty.txt"), kind))
        QSKIP("this system makes no such thing at a file's name");
    window.form->TrackBar1().setValue(3);

    window.clickAt(window.form->Button1().geometry().center());

    // Compares the whole list, so exactly one error with exactly this text is accepted.
    QCOMPARE(window.dialogs.errors,
             QStringList{message.arg(QDir::toNativeSeparators(window.dir.filePath("difficulty.txt")))});
    QVERIFY(window.launcher.launched.isEmpty());
    QVERIFY(window.form->isVisible());
    // The game goes on as it was: the lifted card stays lifted, the next one lifts.
    QVERIFY(!window.form->game().board().control(17).visible);
    // Lifts as the second choice of the turn that began before the failure, which shows that the
    // board still takes clicks.
    window.clickCover(18);
    QVERIFY(!window.form->game().board().control(18).visible);
}

// Supplies main() with the application object that widgets need. The generated moc file is
// included below because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_MAIN(WindowTest)
#include "tst_window.moc"
