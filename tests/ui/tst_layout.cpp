// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's layout as the player sees it: controls at their design places,
// covers, faces and the logo in their pixels, pictures fitted into their boxes.
#include "WindowFixture.h"

#include "BoardPoints.h"
#include "Colours.h"
#include "PictureBox.h"
#include "Pictures.h"
#include "TrackBar.h"

#include <QLabel>
#include <QPushButton>

using namespace std::chrono_literals;
using namespace tovrik;
using namespace tovrik::test;

namespace {

// Scaling interpolates, so a scaled picture's pixel may differ by a shade.
bool nearlyEqual(const QColor &a, const QColor &b)
{
    // Each channel may differ by up to 3: 100 against 103 passes, 100 against 104 does not. Alpha
    // is not compared.
    return std::abs(a.red() - b.red()) <= 3 && std::abs(a.green() - b.green()) <= 3
        && std::abs(a.blue() - b.blue()) <= 3;
}

// Reads the picture from the resources at its own size, so the middle is pixel 75 of a 150-pixel
// picture and pixel 100 of a 200-pixel one. A name without a picture gives an invalid colour.
QColor centrePixelOf(const QString &picture)
{
    const QImage image(QStringLiteral(":/pictures/%1.png").arg(picture));
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

} // namespace

// The pixel tests grab the window and read it at design coordinates, which is valid only while the
// window is shown unscaled.
class LayoutTest : public QObject {
    Q_OBJECT

private slots:
    void controlsStandAtTheirDesignPlaces_data();
    void controlsStandAtTheirDesignPlaces();
    void theBoardShowsGreyCoversOnBlue();
    void aLiftedCoverShowsItsFaceAndAFoundPairShowsBlue();
    void theLogoLeavesOneRowOfBackgroundAboveIt();
    void picturesAreFittedIntoTheirBoxes_data();
    void picturesAreFittedIntoTheirBoxes();
};

// The buttons stand 40 pixels apart at y 232, 272 and 312, with Button3 between the other two,
// although Tab reaches Button2 before it.
void LayoutTest::controlsStandAtTheirDesignPlaces_data()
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

void LayoutTest::controlsStandAtTheirDesignPlaces()
{
    QFETCH(QString, control);
    QFETCH(QRect, geometry);
    Window window;
    TForm1 &form = *window.form;
    const QHash<QString, QWidget *> controls{
        {"Button1", &form.Button1()}, {"TrackBar1", &form.TrackBar1()}, {"Label1", &form.Label1()},
        {"Button2", &form.Button2()}, {"Button3", &form.Button3()},     {"Image33", &form.Image33()},
    };
    // A name missing from the table would give a null pointer here, so a new row needs an entry
    // above as well.
    QCOMPARE(controls.value(control)->geometry(), geometry);
    // A card as wide as its design size shows that the window was not scaled to the screen,
    // without which the places above would not hold.
    QCOMPARE(form.canvas().controlRect(Board::kFirstCover).width() / Board::kCardSize, 1.0);
}

void LayoutTest::theBoardShowsGreyCoversOnBlue()
{
    Window window;
    const QImage shot = window.form->grab().toImage();
    QCOMPARE(shot.pixelColor(5, 5), kBackground);
    QCOMPARE(shot.pixelColor(kGapBetweenCards), kBackground);
    for (const Position &slot : Board::kSlots) {
        // Both corners of each square, edges included, are cover grey.
        QCOMPARE(shot.pixelColor(slot.x, slot.y), kCoverGrey);
        QCOMPARE(shot.pixelColor(slot.x + 199, slot.y + 199), kCoverGrey);
        // The pixel just left of the slot fixes the cover's edge: a slot at x 152 is grey from 152
        // to 351, and 151 must still be blue.
        QCOMPARE(shot.pixelColor(slot.x - 1, slot.y), kBackground);
    }
    QCOMPARE(window.form->Label1().text(), QStringLiteral("Leicht     Mittel     Schwer"));
    QCOMPARE(window.form->windowTitle(), QStringLiteral("Form1"));
}

// A face lies under the cover numbered 16 higher and its partner is 8 further on, so covers 17 and
// 25 uncover the pair 1 and 9.
void LayoutTest::aLiftedCoverShowsItsFaceAndAFoundPairShowsBlue()
{
    Window window;
    window.clickCover(17);
    window.clickCover(25);
    // The 150-pixel squirrel of Image1 fills its box like the 200-pixel one of Image9.
    QVERIFY(nearlyEqual(window.pixelAt(window.centreOf(1)), centrePixelOf("eichhoernchenKlein2_150")));
    // Image9 is drawn at its own size and must match exactly, whereas Image1 is scaled up and is
    // allowed a small difference.
    QCOMPARE(window.pixelAt(window.centreOf(9)), centrePixelOf("eichhoernchenKlein2"));
    const Position slot1 = window.form->game().board().control(1).position;
    // One pixel in from two opposite corners the face must already show. A 150-pixel picture
    // merely centred in the 200-pixel box would leave 25 pixels of blue on each side.
    QVERIFY(window.pixelAt({slot1.x + 1, slot1.y + 1}) != kBackground);
    QVERIFY(window.pixelAt({slot1.x + 198, slot1.y + 198}) != kBackground);

    // The scheduler's time is virtual, so the pause after a found pair passes at once.
    window.scheduler.advance(2000ms);
    QCOMPARE(window.pixelAt(window.centreOf(1)), kBackground);
    QCOMPARE(window.pixelAt(window.centreOf(9)), kBackground);
}

void LayoutTest::theLogoLeavesOneRowOfBackgroundAboveIt()
{
    // 283 x 264 fitted into 198 x 187 is 198 x 184.71, 1.15 below the box's top,
    // aligned to x 1080 to 1278 and y 377 to 562.
    const QRectF box(1080, 376, 198, 187);
    QCOMPARE(fittedPictureRect(QSizeF(283, 264), box, 1.0), QRectF(1080, 377, 198, 185));
    Window window;
    const QImage shot = window.form->grab().toImage();
    // The box reaches from row 376 to row 562. The logo fills 377 to 561, so both the first and
    // the last row of the box stay blue over its full width.
    for (int x = 1080; x < 1278; ++x) {
        QCOMPARE(shot.pixelColor(x, 376), kBackground);
        QCOMPARE(shot.pixelColor(x, 562), kBackground);
    }
}

void LayoutTest::picturesAreFittedIntoTheirBoxes_data()
{
    QTest::addColumn<QSizeF>("picture");
    QTest::addColumn<QRectF>("box");
    QTest::addColumn<qreal>("devicePixelRatio");
    QTest::addColumn<QRectF>("drawn");
    QTest::newRow("same size is drawn 1:1") << QSizeF(200, 200) << QRectF(152, 112, 200, 200) << 1.0
                                           << QRectF(152, 112, 200, 200);
    QTest::newRow("a smaller picture is scaled up") << QSizeF(150, 150) << QRectF(152, 112, 200, 200) << 1.0
                                                   << QRectF(152, 112, 200, 200);
    // 400 x 200 is halved to fit the width, giving 200 x 100, and the 100 rows left over are split
    // into 50 above and 50 below.
    QTest::newRow("a wide picture is centred vertically") << QSizeF(400, 200) << QRectF(0, 0, 200, 200) << 1.0
                                                         << QRectF(0, 50, 200, 100);
    // At two device pixels per unit the top at 754.29 becomes 754 and the height of 369.41 becomes
    // 369, which is 377 and 184.5 in window units.
    QTest::newRow("edges move down to the device grid") << QSizeF(283, 264) << QRectF(1080, 376, 198, 187)
                                                       << 2.0 << QRectF(1080, 377, 198, 184.5);
    // A picture without width has no scale to compute, so the result must be the empty rectangle.
    QTest::newRow("an empty picture draws nothing") << QSizeF(0, 200) << QRectF(0, 0, 200, 200) << 1.0
                                                   << QRectF();
}

void LayoutTest::picturesAreFittedIntoTheirBoxes()
{
    QFETCH(QSizeF, picture);
    QFETCH(QRectF, box);
    QFETCH(qreal, devicePixelRatio);
    QFETCH(QRectF, drawn);
    // The calculation is called without a window, so a pixel ratio of 2 can be tried on any
    // screen.
    QCOMPARE(fittedPictureRect(picture, box, devicePixelRatio), drawn);
}

QTEST_MAIN(LayoutTest)
#include "tst_layout.moc"
