// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window on scaled screens, as players' laptops and monitors have them: one
// headless screen per size and display scale, side by side, so that one run sees
// every scale the way Windows and Linux desktops report it (dots per inch).
#include "WindowFixture.h"

#include "Animals.h"
#include "Colours.h"
#include "PictureBox.h"
#include "PushButton.h"

#include <QApplication>
#include <QBackingStore>
#include <QDir>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QScreen>
#include <QStyleOptionButton>
#include <QTemporaryDir>

#include <chrono>
#include <algorithm>
#include <cmath>

using namespace std::chrono_literals;
using namespace tovrik;
using namespace tovrik::test;

namespace {

struct ScaledScreen {
    const char *name;
    QSize pixels;
    int dotsPerInch;
};

// 96 dots per inch is a scale of 1; 120, 144 and 192 are 125, 150 and 200 %.
// Dense: more than one device pixel per pixel of the design, after fitting the
// layout to the screen.
struct ScreenRow {
    ScaledScreen screen;
    bool dense;
};
constexpr ScreenRow kScreenRows[] = {
    {{"1920x1200 at 100%", {1920, 1200}, 96}, false},
    {{"1366x768 at 100%", {1366, 768}, 96}, false},
    {{"1920x1080 at 125%", {1920, 1080}, 120}, true},
    {{"1920x1080 at 150%", {1920, 1080}, 144}, true},
    {{"2560x1440 at 150%", {2560, 1440}, 144}, true},
    {{"2560x1600 at 150%", {2560, 1600}, 144}, true},
    {{"3840x2160 at 200%", {3840, 2160}, 192}, true},
    {{"1366x768 at 200%", {1366, 768}, 192}, false},
};

QScreen *screenNamed(const QString &name)
{
    for (QScreen *screen : QGuiApplication::screens()) {
        if (screen->name() == name)
            return screen;
    }
    qFatal("no screen named %s", qPrintable(name));
}

void addScreenRows()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<bool>("dense");
    for (const auto &[screen, dense] : kScreenRows)
        QTest::newRow(screen.name) << QString::fromLatin1(screen.name) << screen.dotsPerInch / 96.0 << dense;
}

// The whole window on its screen, as full screen shows it.
WindowSetup onScreen(const QString &name)
{
    QScreen *screen = screenNamed(name);
    WindowSetup setup;
    setup.screen = screen;
    setup.size = screen->size();
    return setup;
}

// What the window last put on the screen, in device pixels: the repaints as they
// happened, not a fresh drawing.
QImage onScreenPixels(TForm1 &form)
{
    QCoreApplication::processEvents();
    QPaintDevice *device = form.backingStore()->paintDevice();
    if (device->devType() != QInternal::Image)
        qFatal("the window is not painted into an image");
    return static_cast<QImage *>(device)->convertToFormat(QImage::Format_RGB32);
}

// The window drawn anew, every pixel from its current state.
QImage freshPixels(TForm1 &form)
{
    return form.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The caption is black on a light button; the focus frame is coloured.
bool isCaptionInk(QRgb pixel)
{
    const int spread = std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)})
        - std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)});
    return qGray(pixel) < 96 && spread < 32;
}

// The first pixel of a square where the screen differs from a fresh drawing.
QString staleIn(const QImage &shown, const QImage &fresh, const QRect &square, const char *after)
{
    for (int y = square.top(); y <= square.bottom(); ++y) {
        for (int x = square.left(); x <= square.right(); ++x) {
            if (shown.pixel(x, y) != fresh.pixel(x, y)) {
                return QStringLiteral("after %1, device pixel (%2, %3) shows %4 where a fresh drawing shows %5")
                    .arg(QLatin1String(after)).arg(x).arg(y)
                    .arg(QColor(shown.pixel(x, y)).name(), QColor(fresh.pixel(x, y)).name());
            }
        }
    }
    return {};
}

} // namespace

class DisplayScaleTest : public QObject {
    Q_OBJECT

private slots:
    void everyRepaintReachesEveryPixelTheCardWasDrawnOn_data();
    void everyRepaintReachesEveryPixelTheCardWasDrawnOn();
    void eachBoxDrawsThePictureItsDevicePixelsNeedWhereItDidBefore_data();
    void eachBoxDrawsThePictureItsDevicePixelsNeedWhereItDidBefore();
    void aTurnedCardShowsItsPicturePixelForPixel_data();
    void aTurnedCardShowsItsPicturePixelForPixel();
    void everyCaptionStaysInsideItsButton_data();
    void everyCaptionStaysInsideItsButton();
};

void DisplayScaleTest::everyRepaintReachesEveryPixelTheCardWasDrawnOn_data()
{
    addScreenRows();
}

void DisplayScaleTest::everyRepaintReachesEveryPixelTheCardWasDrawnOn()
{
    // A card's box starts between two device pixels at a fractional scale; a repaint
    // of its logical box alone leaves a line of the state before.
    QFETCH(QString, screen);
    QFETCH(qreal, scale);
    Window window{onScreen(screen)};
    TForm1 &form = *window.form;
    const qreal dpr = form.devicePixelRatioF();
    QCOMPARE(dpr, scale);
    const auto deviceSquare = [&](int control) {
        const QRectF box = form.canvas().controlRect(control);
        return QRectF(box.topLeft() * dpr, box.size() * dpr).toAlignedRect().adjusted(-1, -1, 1, 1)
            & QRect(QPoint(0, 0), form.size() * dpr);
    };
    const auto staleAfter = [&](const QList<int> &cards, const char *after) {
        const QImage shown = onScreenPixels(form);
        const QImage fresh = freshPixels(form);
        if (shown.size() != fresh.size())
            return QStringLiteral("the screen and a fresh drawing differ in size");
        QString stale;
        for (int card : cards)
            stale += staleIn(shown, fresh, deviceSquare(card), after);
        return stale;
    };
    const auto check = [&](const QList<int> &cards, const char *after) {
        const QString stale = staleAfter(cards, after);
        QVERIFY2(stale.isEmpty(), qPrintable(stale));
    };

    onScreenPixels(form);
    window.scheduler.advance(500ms);
    for (int pair = 1; pair <= Board::kPairs; ++pair) {
        const int first = Board::kCards + pair;
        const int second = first + Board::kPairs;
        window.moveTo(window.centreOf(first));
        check({first}, "a hover");
        if (QTest::currentTestFailed())
            return;
        window.clickCover(first);
        window.moveTo(window.centreOf(second));
        check({first, second}, "a lift and the next hover");
        if (QTest::currentTestFailed())
            return;
        window.clickCover(second);
        check({second}, "the second lift");
        if (QTest::currentTestFailed())
            return;
        window.scheduler.advance(2000ms);
        check({first, second}, "the pair vanished");
        if (QTest::currentTestFailed())
            return;
        // Where the pair lay only the background is left.
        const QImage shown = onScreenPixels(form);
        for (int card : {first, second}) {
            const QRect square = deviceSquare(card).adjusted(1, 1, -1, -1);
            for (QPoint corner : {square.topLeft(), square.topRight(), square.bottomLeft(), square.bottomRight()})
                QCOMPARE(QColor(shown.pixel(corner)), kBackground);
        }
    }
    QCOMPARE(form.game().Punktestand(), Board::kPairs);
}

void DisplayScaleTest::eachBoxDrawsThePictureItsDevicePixelsNeedWhereItDidBefore_data()
{
    addScreenRows();
}

void DisplayScaleTest::eachBoxDrawsThePictureItsDevicePixelsNeedWhereItDidBefore()
{
    // A picture enlarged blurs; one made for scale 2 fills the same logical rectangle.
    QFETCH(QString, screen);
    QFETCH(qreal, scale);
    QFETCH(bool, dense);
    Window window{onScreen(screen)};
    TForm1 &form = *window.form;
    const CardCanvas &canvas = form.canvas();
    const QString suffix = dense ? QStringLiteral("@2x") : QString();
    for (int face = 1; face <= Board::kCards; ++face) {
        QCOMPARE(canvas.pictureDrawn(face), facePicture(face) + suffix);
        // Every face fills its box, as the design's picture of 200 pixels does.
        QCOMPARE(canvas.drawnRect(face), fittedPictureRect({200, 200}, canvas.controlRect(face), scale));
    }
    const PictureBox &logo = form.Image33();
    QCOMPARE(logo.pictureDrawn(), QStringLiteral("SiegelLogo2") + suffix);
    // Where the logo's drawing of 283 x 264 was fitted: the same rectangle in the
    // design's layout at scale 1, elsewhere within the rounding to device pixels.
    const QRectF box(QPointF(logo.mapTo(&form, QPoint(0, 0))), QSizeF(logo.size()));
    const QRectF before = fittedPictureRect({283, 264}, box, scale).translated(-box.topLeft());
    const QRectF drawn = logo.drawnRect();
    const bool designLayout = qFuzzyCompare(scale, 1.0) && canvas.controlRect(1).width() == Board::kCardSize;
    const qreal tolerance = designLayout ? 0 : 1 / scale + 1e-9;
    const QMarginsF moved(drawn.left() - before.left(), drawn.top() - before.top(), drawn.right() - before.right(),
                          drawn.bottom() - before.bottom());
    QVERIFY2(std::abs(moved.left()) <= tolerance && std::abs(moved.top()) <= tolerance
                 && std::abs(moved.right()) <= tolerance && std::abs(moved.bottom()) <= tolerance,
             qPrintable(QStringLiteral("the logo is drawn at %1, %2 (%3 x %4), before at %5, %6 (%7 x %8)")
                            .arg(drawn.x()).arg(drawn.y()).arg(drawn.width()).arg(drawn.height())
                            .arg(before.x()).arg(before.y()).arg(before.width()).arg(before.height())));
}

void DisplayScaleTest::aTurnedCardShowsItsPicturePixelForPixel_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("picture");
    QTest::newRow("the design's picture at 100%") << "1920x1200 at 100%" << "TigerKlein";
    QTest::newRow("the picture for scale 2 at 200%") << "3840x2160 at 200%" << "TigerKlein@2x";
}

void DisplayScaleTest::aTurnedCardShowsItsPicturePixelForPixel()
{
    QFETCH(QString, screen);
    QFETCH(QString, picture);
    Window window{onScreen(screen)};
    TForm1 &form = *window.form;
    constexpr int kTigerFace = 7;
    window.clickCover(Board::coverOf(kTigerFace));
    const QImage shown = onScreenPixels(form);
    const qreal dpr = form.devicePixelRatioF();
    const QRectF drawn = form.canvas().drawnRect(kTigerFace);
    const QRect device = QRectF(drawn.topLeft() * dpr, drawn.size() * dpr).toRect();
    QImage expected(QStringLiteral(":/pictures/%1.png").arg(picture));
    QCOMPARE(device.size(), expected.size());
    QCOMPARE(shown.copy(device), expected.convertToFormat(QImage::Format_RGB32));
}

void DisplayScaleTest::everyCaptionStaysInsideItsButton_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<bool>("wideFont");
    for (const auto &[screen, dense] : kScreenRows) {
        QTest::addRow("%s, the default font", screen.name) << QString::fromLatin1(screen.name) << false;
        QTest::addRow("%s, a wide font", screen.name) << QString::fromLatin1(screen.name) << true;
    }
}

void DisplayScaleTest::everyCaptionStaysInsideItsButton()
{
    // Fonts differ in width between systems, and font sizes are rounded to whole
    // pixels where the layout is scaled: no caption may rely on either.
    QFETCH(QString, screen);
    QFETCH(bool, wideFont);
    const QFont defaultFont = QApplication::font();
    QFont font = defaultFont;
    if (wideFont)
        font.setLetterSpacing(QFont::PercentageSpacing, 160);
    QApplication::setFont(font);
    Window window{onScreen(screen)};
    QApplication::setFont(defaultFont);
    TForm1 &form = *window.form;
    for (QPushButton *button : {&form.Button1(), &form.Button3(), &form.Button2()}) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        const QImage image = button->grab().toImage();
        const qreal dpr = image.devicePixelRatio();
        int left = image.width(), right = -1;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (isCaptionInk(image.pixel(x, y))) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        QVERIFY2(right >= 0, qPrintable(button->text() + QStringLiteral(" shows no caption")));
        // A margin of a logical pixel at least, whatever the glyphs' overhang.
        const int insideLeft = qCeil((contents.left() + 1) * dpr);
        const int insideRight = qFloor((contents.right() + 1 - 1) * dpr) - 1;
        QVERIFY2(left >= insideLeft && right <= insideRight,
                 qPrintable(QStringLiteral("\"%1\" is inked from device column %2 to %3 of a button whose"
                                           " contents run from %4 to %5")
                                .arg(button->text()).arg(left).arg(right).arg(insideLeft).arg(insideRight)));
    }
}

int main(int argc, char *argv[])
{
    // The headless platform reads its screens from a file named by a path without a
    // drive's colon, which would split the platform's arguments.
    QTemporaryDir dir(QStringLiteral("tst_displayscale-XXXXXX"));
    QJsonArray screens;
    int x = 0;
    for (const auto &[screen, dense] : kScreenRows) {
        screens.append(QJsonObject{{"name", screen.name}, {"x", x}, {"y", 0},
                                   {"width", screen.pixels.width()}, {"height", screen.pixels.height()},
                                   {"logicalDpi", screen.dotsPerInch}, {"logicalBaseDpi", 96}, {"dpr", 1.0}});
        x += screen.pixels.width();
    }
    const QString config = QDir::current().relativeFilePath(dir.filePath(QStringLiteral("screens.json")));
    QFile file(config);
    if (!dir.isValid() || !file.open(QIODevice::WriteOnly)
        || file.write(QJsonDocument(QJsonObject{{"screens", screens}}).toJson()) < 0)
        qFatal("cannot write the screens' file");
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    QApplication app(argc, argv);
    DisplayScaleTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_displayscale.moc"
