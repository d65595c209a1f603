// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

// On screens smaller than the layout the whole window is scaled down to fit, and
// the game stays playable to its end.
#include "WindowFixture.h"

#include "Colours.h"
#include "PictureBox.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

using namespace std::chrono_literals;
using namespace tovrik;
using namespace tovrik::test;

class ScalingTest : public QObject {
    Q_OBJECT

private slots:
    void theScaleIsTheLargestThatFits_data();
    void theScaleIsTheLargestThatFits();
    void aSmallScreenShowsEveryCardAndStaysPlayable_data();
    void aSmallScreenShowsEveryCardAndStaysPlayable();
    void theColumnShrinksWithTheBoard();
    void theLabelTakesTheWidestStretchThatFits_data();
    void theLabelTakesTheWidestStretchThatFits();
};

void ScalingTest::theScaleIsTheLargestThatFits_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<qreal>("scale");
    QTest::newRow("1920 x 1200 keeps the design") << QSize(1920, 1200) << 1.0;
    QTest::newRow("exactly the layout's extent") << QSize(1289, 1000) << 1.0;
    QTest::newRow("1366 x 768 is limited by its height") << QSize(1366, 768) << 0.768;
    QTest::newRow("1280 x 720") << QSize(1280, 720) << 0.72;
    QTest::newRow("a narrow screen is limited by its width") << QSize(1031, 1400) << 1031.0 / 1289;
}

void ScalingTest::theScaleIsTheLargestThatFits()
{
    QFETCH(QSize, window);
    QFETCH(qreal, scale);
    QCOMPARE(layoutScaleFor(window), scale);
}

void ScalingTest::aSmallScreenShowsEveryCardAndStaysPlayable_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::newRow("1366 x 768") << QSize(1366, 768);
    QTest::newRow("1280 x 720") << QSize(1280, 720);
}

void ScalingTest::aSmallScreenShowsEveryCardAndStaysPlayable()
{
    QFETCH(QSize, screen);
    Window window{"1000", screen};
    const QRect inside = window.form->rect();
    CardCanvas &canvas = window.form->canvas();
    for (int cover = Board::kFirstCover; cover <= Board::kLastCover; ++cover)
        QVERIFY(inside.contains(canvas.controlRect(cover).toAlignedRect()));

    window.moveTo(window.centreOf(21));
    QCOMPARE(window.pixelAt(window.centreOf(21)), kHoverOrange);

    // Half a second in, one miss, then every pair, all by clicks at the scaled centres.
    window.scheduler.advance(500ms);
    window.clickCover(17);
    window.clickCover(18);
    QCOMPARE(window.form->game().phase(), Phase::Reveal);
    window.scheduler.advance(1000ms);
    for (int pair = 1; pair <= Board::kPairs; ++pair) {
        window.clickCover(Board::kCards + pair);
        window.clickCover(Board::kCards + Board::kPairs + pair);
        window.scheduler.advance(2000ms);
    }
    QCOMPARE(window.form->game().Punktestand(), Board::kPairs);
    QCOMPARE(window.dialogs.messages, QStringList{"Sehr gut! Benötigte Zeit: 0:17 Minuten."});
}

void ScalingTest::theColumnShrinksWithTheBoard()
{
    Window window{"5000", {1366, 768}};
    TForm1 &form = *window.form;
    QCOMPARE(form.Button1().geometry(), QRect(872, 178, 61, 17));
    QVERIFY(form.Image33().geometry().bottom() < 768);
    QVERIFY(form.Label1().font().pixelSize() < 18);
    // The buttons still work where they are drawn.
    window.clickAt(form.Button3().geometry().center());
    QCOMPARE(window.dialogs.messages.size(), 1);
}

void ScalingTest::theLabelTakesTheWidestStretchThatFits_data()
{
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<int>("width");
    // The design's label, and the sizes it takes on small screens.
    for (auto [pixels, scale] : {std::pair{18, 1.0}, std::pair{14, 0.768}, std::pair{13, 0.72}}) {
        const int design = qRound(225 * scale);
        for (int width : {design, design - 40, design + 60, 10})
            QTest::addRow("%d px in %d", pixels, width) << pixels << width;
    }
}

void ScalingTest::theLabelTakesTheWidestStretchThatFits()
{
    // Trying fewer stretches must not change the one chosen by trying each in turn
    // from the widest down.
    QFETCH(int, pixelSize);
    QFETCH(int, width);
    const QString text = QStringLiteral("Leicht     Mittel     Schwer");
    QFont font = QApplication::font();
    font.setPixelSize(pixelSize);
    font.setBold(true);

    QFont stepwise = font;
    int stretch = 100;
    while (stretch > 50 && QFontMetrics(stepwise).horizontalAdvance(text) >= width)
        stepwise.setStretch(--stretch);

    QCOMPARE(narrowedToFit(font, text, width).stretch(), stepwise.stretch());
}

QTEST_MAIN(ScalingTest)
#include "tst_scaling.moc"
