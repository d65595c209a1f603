// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

// On screens smaller than the layout the whole window is scaled down to fit, and
// the game stays playable to its end.
#include "WindowFixture.h"

#include "Colours.h"
#include "PictureBox.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <functional>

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
    void theLabelKeepsItsThreeWordsOnOneLineAcrossItsBox_data();
    void theLabelKeepsItsThreeWordsOnOneLineAcrossItsBox();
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
    // The scale shows in the size the cards are drawn at.
    Window shown{"5000", window};
    QCOMPARE(shown.form->canvas().controlRect(Board::kFirstCover).width() / Board::kCardSize, scale);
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

void ScalingTest::theLabelKeepsItsThreeWordsOnOneLineAcrossItsBox_data()
{
    QTest::addColumn<QSize>("screen");
    // The design's size, the laptop screens below it, and one far smaller.
    for (QSize screen : {QSize(1920, 1200), QSize(1366, 768), QSize(1280, 1024), QSize(800, 600)})
        QTest::addRow("%dx%d", screen.width(), screen.height()) << screen;
}

void ScalingTest::theLabelKeepsItsThreeWordsOnOneLineAcrossItsBox()
{
    // The names stand under the slider's three positions only while they stand on
    // one line and spread over the whole box, whatever the font's width.
    QFETCH(QSize, screen);
    Window window{"5000", screen};
    QLabel &label = window.form->Label1();
    const QImage image = label.grab().toImage();
    const auto isInk = [&](int x, int y) { return image.pixelColor(x, y).lightness() < 128; };
    QList<int> inkedColumns;
    int top = image.height(), bottom = -1;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (!isInk(x, y))
                continue;
            if (inkedColumns.isEmpty() || inkedColumns.last() != x)
                inkedColumns.append(x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    QVERIFY(!inkedColumns.isEmpty());
    QVERIFY2(bottom - top < QFontMetrics(label.font()).height() * 3 / 2, "the words stand on more than one line");
    // Text cut off at the box's edge leaves ink in its last column.
    QVERIFY2(inkedColumns.last() < label.width() - 1, "the words run past the box");
    QVERIFY2(inkedColumns.last() - inkedColumns.first() > label.width() * 4 / 5, "the words leave the box's end empty");
    // Three words: the two gaps between them far wider than any gap within a word,
    // where blanks are drawn as blanks.
    QImage blank(QSize(40, 40), QImage::Format_RGB32);
    blank.fill(Qt::white);
    QPainter(&blank).drawText(blank.rect(), Qt::AlignCenter, QStringLiteral(" "));
    for (int x = 0; x < blank.width(); ++x) {
        for (int y = 0; y < blank.height(); ++y) {
            if (blank.pixelColor(x, y).lightness() < 128)
                QSKIP("this platform has no fonts and draws every character as a box, blanks included");
        }
    }
    QList<int> gaps;
    for (qsizetype i = 1; i < inkedColumns.size(); ++i)
        gaps.append(inkedColumns[i] - inkedColumns[i - 1]);
    std::sort(gaps.begin(), gaps.end(), std::greater<>());
    QVERIFY(gaps.size() > 2);
    QVERIFY2(gaps[1] > 2 * gaps[2], qPrintable(QStringLiteral("the widest gaps between inked columns: %1, %2, %3")
                                                   .arg(gaps[0]).arg(gaps[1]).arg(gaps[2])));
}

QTEST_MAIN(ScalingTest)
#include "tst_scaling.moc"
