// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The first frame shows only covers, so the faces under them are decoded after
// it, one per turn of the event loop, or at once where a card is seen earlier.
// Nothing the window shows may depend on whether a face was decoded yet.
#include "WindowFixture.h"

#include "Animals.h"
#include "Colours.h"
#include "Pictures.h"

#include <QDeadlineTimer>
#include <QPainter>

using namespace tovrik;
using namespace tovrik::test;

namespace {

// Face 2 (a chimpanzee, as face 10) lies under cover 18 on slot 2.
constexpr int kFace = 2;
constexpr int kPartnerFace = kFace + Board::kPairs;
constexpr int kCover = Board::coverOf(kFace);
// Face 3 shows another animal and stays covered throughout.
constexpr int kOtherFace = 3;

enum class CoverState { Design, Hovered, Left, Lifted, SeeThrough, Wide };

// A bare canvas with the design pictures; it sees no event unless a test sends one.
struct Canvas {
    Canvas()
    {
        canvas.resize(1192, 1112);
    }

    QImage paint()
    {
        QImage frame(canvas.size(), QImage::Format_ARGB32_Premultiplied);
        frame.fill(kBackground);
        QPainter painter(&frame);
        canvas.render(&painter, {}, {}, QWidget::DrawChildren);
        return frame;
    }

    int waitingCount() const
    {
        int waiting = 0;
        for (int control = 1; control <= Board::kLastCover; ++control)
            waiting += canvas.isWaiting(control) ? 1 : 0;
        return waiting;
    }

    Board board;
    Pictures pictures;
    CardCanvas canvas{board, pictures};
};

} // namespace

class FirstFrameTest : public QObject {
    Q_OBJECT

private slots:
    void aFaceIsDecodedOnlyOnceItCanBeSeen_data();
    void aFaceIsDecodedOnlyOnceItCanBeSeen();
    void theFacesFollowOnePerTurnAfterTheFirstPaint();
    void theFirstFrameIsTheFrameOfADecodedBoard_data();
    void theFirstFrameIsTheFrameOfADecodedBoard();
};

void FirstFrameTest::aFaceIsDecodedOnlyOnceItCanBeSeen_data()
{
    QTest::addColumn<CoverState>("state");
    QTest::addColumn<bool>("decoded");
    // Where the slot's centre and its corner must show the face, or the cover's colour.
    QTest::addColumn<bool>("centreShowsFace");
    QTest::addColumn<bool>("cornerShowsFace");
    QTest::addColumn<QColor>("coverColour");

    const QColor untouched(216, 216, 216);
    QTest::newRow("the design's grey cover") << CoverState::Design << false << false << false << untouched;
    QTest::newRow("painted orange under the pointer") << CoverState::Hovered << false << false << false << kHoverOrange;
    QTest::newRow("painted grey once the pointer left") << CoverState::Left << false << false << false << kRestingGrey;
    QTest::newRow("lifted before the face's turn") << CoverState::Lifted << true << true << true << QColor();
    // Pictures the cover could be given that do not hide all of the face.
    QTest::newRow("a see-through cover picture") << CoverState::SeeThrough << true << true << true << QColor();
    QTest::newRow("a cover picture wider than high")
        << CoverState::Wide << true << false << true << untouched;
}

void FirstFrameTest::aFaceIsDecodedOnlyOnceItCanBeSeen()
{
    QFETCH(CoverState, state);
    QFETCH(bool, decoded);
    QFETCH(bool, centreShowsFace);
    QFETCH(bool, cornerShowsFace);
    QFETCH(QColor, coverColour);

    Canvas board;
    CardCanvas &canvas = board.canvas;
    switch (state) {
    case CoverState::Design:
        break;
    case CoverState::Hovered:
        canvas.BildEinfaerben(kCover);
        break;
    case CoverState::Left:
        canvas.BildEinfaerben(kCover);
        canvas.BildEinfaerbenGrau(kCover);
        break;
    case CoverState::Lifted:
        board.board.control(kCover).visible = false;
        break;
    case CoverState::SeeThrough:
        canvas.setSolidPicture(kCover, {200, 200}, QColor(0, 0, 0, 0));
        break;
    case CoverState::Wide:
        canvas.setSolidPicture(kCover, {200, 100}, coverColour);
        break;
    }
    const QImage frame = board.paint();

    QCOMPARE(!canvas.isWaiting(kFace), decoded);
    // A face shares its decoding with its partner; another animal waits on.
    QCOMPARE(!canvas.isWaiting(kPartnerFace), decoded);
    QVERIFY(canvas.isWaiting(kOtherFace));

    const QRect slot = canvas.controlRect(kFace).toAlignedRect();
    const QImage face = board.pictures.decoded(facePicture(kFace));
    const QPoint centre = slot.center();
    const QPoint corner = slot.topLeft() + QPoint(5, 5);
    QCOMPARE(frame.pixelColor(centre), centreShowsFace ? face.pixelColor(centre - slot.topLeft()) : coverColour);
    QCOMPARE(frame.pixelColor(corner), cornerShowsFace ? face.pixelColor(QPoint(5, 5)) : coverColour);
}

void FirstFrameTest::theFacesFollowOnePerTurnAfterTheFirstPaint()
{
    Canvas board;
    const int waitingAtStart = board.waitingCount();
    QCOMPARE(waitingAtStart, Board::kCards);
    board.paint();

    // The first decoding comes a moment after the paint, each further one in a turn
    // of its own: no input waits for more than one picture.
    const QDeadlineTimer deadline(5000);
    int turns = 0;
    while (board.waitingCount() > 0 && !deadline.hasExpired()) {
        const int before = board.waitingCount();
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const int decoded = before - board.waitingCount();
        // One animal a turn: both its faces, or one of the first animal's two renderings.
        QVERIFY2(decoded <= 2, qPrintable(QStringLiteral("%1 pictures in one turn").arg(decoded)));
        turns += decoded > 0 ? 1 : 0;
    }
    QCOMPARE(board.waitingCount(), 0);
    QCOMPARE(turns, Board::kPairs + 1);
}

void FirstFrameTest::theFirstFrameIsTheFrameOfADecodedBoard_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::newRow("at the design's size") << QSize(1920, 1200);
    QTest::newRow("scaled down to 1366 x 768") << QSize(1366, 768);
}

void FirstFrameTest::theFirstFrameIsTheFrameOfADecodedBoard()
{
    QFETCH(QSize, screen);
    Window waiting{"5000", screen};
    const QImage firstFrame = waiting.form->grab().toImage();
    QVERIFY(waiting.form->canvas().isWaiting(kFace));

    Window decoded{"5000", screen};
    while (decoded.form->canvas().decodeNextWaitingPicture()) {
    }
    decoded.form->canvas().update();
    QCOMPARE(firstFrame, decoded.form->grab().toImage());
}

QTEST_MAIN(FirstFrameTest)
#include "tst_firstframe.moc"
