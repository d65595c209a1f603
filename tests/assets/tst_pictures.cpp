// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The pictures compiled into the program: their sizes and pixel format, what is opaque
// and what transparent, the cover's colour, and that the animals are told apart.
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <cmath>
#include <iterator>

namespace {

struct Picture {
    const char *row;
    const char *file;
    int width;
    int height;
};

const Picture animals[] = {
    {"squirrel", "eichhoernchenKlein2.png", 200, 200},
    {"chimpanzee", "SchimpanseKlein.png", 200, 200},
    {"elephant", "elephantKlein.png", 200, 200},
    {"fox", "FuchsKlein.png", 200, 200},
    {"kingfisher", "eisvogelKlein.png", 200, 200},
    {"turtle", "SchildkroeteKlein.png", 200, 200},
    {"tiger", "TigerKlein.png", 200, 200},
    {"swan", "SchwanKleinNEU.png", 200, 200},
};
const Picture smallSquirrel{"small squirrel", "eichhoernchenKlein2_150.png", 150, 150};
const Picture cover{"cover", "grau.png", 200, 200};
// At the size it is drawn at in its box of 198 x 187.
const Picture logo{"logo", "SiegelLogo2.png", 198, 185};
const Picture icon{"icon", "tovrik-icon.png", 256, 256};

// Mean colour distances (0 to 441) between two whole cards. The same card drawn at
// another size and scaled back stays under 12; another animal on the same background
// already lies at 65 to 80, and our cards, each on its own background, at 98 and more.
constexpr double clearlyDifferent = 60;
constexpr double alike = 12;

QString resourcePath(const char *file)
{
    return QStringLiteral(":/pictures/") + QLatin1String(file);
}

QImage loadPicture(const char *file)
{
    return QImage(resourcePath(file)).convertToFormat(QImage::Format_ARGB32);
}

QString failureAt(const char *what, int x, int y)
{
    return QString::fromLatin1(what) + QStringLiteral(" at (%1, %2)").arg(x).arg(y);
}

double colourDistance(QRgb a, QRgb b)
{
    const double red = qRed(a) - qRed(b);
    const double green = qGreen(a) - qGreen(b);
    const double blue = qBlue(a) - qBlue(b);
    return std::sqrt(red * red + green * green + blue * blue);
}

// The colour distance of two pictures of one size, pixel by pixel, averaged.
double meanColourDistance(const QImage &a, const QImage &b)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            sum += colourDistance(a.pixel(x, y), b.pixel(x, y));
    return sum / (a.width() * a.height());
}

void addSizeRow(const Picture &picture)
{
    QTest::newRow(picture.row) << QByteArray(picture.file) << QSize(picture.width, picture.height);
}

void addFileRow(const Picture &picture)
{
    QTest::newRow(picture.row) << QByteArray(picture.file);
}

// For dense screens each card and the logo also come at twice their size, named with "@2x".
QByteArray denseFile(const Picture &design)
{
    return QByteArray(design.file).replace(".png", "@2x.png");
}

void addDenseSizeRow(const Picture &design)
{
    QTest::addRow("%s at 2x", design.row) << denseFile(design) << QSize(design.width, design.height) * 2;
}

void addDenseFileRow(const Picture &design)
{
    QTest::addRow("%s at 2x", design.row) << denseFile(design);
}

// As the player sees it: over the window's deep-sky blue.
QImage onTheBackground(const QImage &picture, QSize size)
{
    QImage shown(size, QImage::Format_RGB32);
    shown.fill(QColor(0, 191, 255));
    QPainter painter(&shown);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(QPoint(0, 0), size), picture);
    return shown;
}

QString failure(const char *what, double value)
{
    return QString::fromLatin1(what) + QStringLiteral(" %1").arg(value);
}

} // namespace

class PicturesTest : public QObject {
    Q_OBJECT

private slots:
    void everyPictureIsAnRgbaPngOfItsSize_data();
    void everyPictureIsAnRgbaPngOfItsSize();
    void theCardFacesAndTheCoverAreFullyOpaque_data();
    void theCardFacesAndTheCoverAreFullyOpaque();
    void theCoverIsOneUniformLightGrey();
    void theLogoAndTheIconStandFreeOnTransparency_data();
    void theLogoAndTheIconStandFreeOnTransparency();
    void noTwoAnimalsLookAlike_data();
    void noTwoAnimalsLookAlike();
    void theSmallSquirrelShowsTheSameCardAsTheLargeOne();
    void eachDensePictureShowsWhatItsDesignPictureShows_data();
    void eachDensePictureShowsWhatItsDesignPictureShows();
};

void PicturesTest::everyPictureIsAnRgbaPngOfItsSize_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QSize>("size");
    for (const Picture &animal : animals)
        addSizeRow(animal);
    addSizeRow(smallSquirrel);
    addSizeRow(cover);
    addSizeRow(logo);
    addSizeRow(icon);
    for (const Picture &animal : animals)
        addDenseSizeRow(animal);
    addDenseSizeRow(smallSquirrel);
    addDenseSizeRow(logo);
}

// The window fits each picture by its pixel size, and all are promised as 8-bit RGBA PNG.
void PicturesTest::everyPictureIsAnRgbaPngOfItsSize()
{
    QFETCH(QByteArray, file);
    QFETCH(QSize, size);

    QFile png(resourcePath(file.constData()));
    QVERIFY2(png.open(QIODevice::ReadOnly), qPrintable(png.fileName()));
    // The signature, then the header chunk: length, "IHDR", width, height, depth, colour type.
    const QByteArray head = png.read(26);
    QCOMPARE(head.size(), 26);
    QCOMPARE(head.left(16), QByteArray("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16));
    QCOMPARE(static_cast<quint8>(head.at(24)), quint8(8));
    QCOMPARE(static_cast<quint8>(head.at(25)), quint8(6));

    const QImage image(png.fileName());
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), size);
    QVERIFY(image.hasAlphaChannel());
}

void PicturesTest::theCardFacesAndTheCoverAreFullyOpaque_data()
{
    QTest::addColumn<QByteArray>("file");
    for (const Picture &animal : animals)
        addFileRow(animal);
    addFileRow(smallSquirrel);
    addFileRow(cover);
    for (const Picture &animal : animals)
        addDenseFileRow(animal);
    addDenseFileRow(smallSquirrel);
}

// A see-through pixel would let the window's blue, or a face beneath its cover, show.
void PicturesTest::theCardFacesAndTheCoverAreFullyOpaque()
{
    QFETCH(QByteArray, file);

    const QImage image = loadPicture(file.constData());
    QVERIFY(!image.isNull());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            QVERIFY2(qAlpha(image.pixel(x, y)) == 255, qPrintable(failureAt("see-through", x, y)));
}

// The highlight's grey (211) is meant to be one shade darker than exactly this cover.
void PicturesTest::theCoverIsOneUniformLightGrey()
{
    const QImage image = loadPicture(cover.file);
    QVERIFY(!image.isNull());
    const QRgb grey = qRgba(216, 216, 216, 255);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            QVERIFY2(image.pixel(x, y) == grey, qPrintable(failureAt("another colour", x, y)));
}

void PicturesTest::theLogoAndTheIconStandFreeOnTransparency_data()
{
    QTest::addColumn<QByteArray>("file");
    addFileRow(logo);
    addFileRow(icon);
    addDenseFileRow(logo);
}

// Logo and icon sit on their background: a clear edge means nothing is cut off there.
void PicturesTest::theLogoAndTheIconStandFreeOnTransparency()
{
    QFETCH(QByteArray, file);

    const QImage image = loadPicture(file.constData());
    QVERIFY(!image.isNull());
    const int right = image.width() - 1;
    const int bottom = image.height() - 1;
    for (int x = 0; x <= right; ++x) {
        QVERIFY2(qAlpha(image.pixel(x, 0)) == 0, qPrintable(failureAt("not clear", x, 0)));
        QVERIFY2(qAlpha(image.pixel(x, bottom)) == 0, qPrintable(failureAt("not clear", x, bottom)));
    }
    for (int y = 0; y <= bottom; ++y) {
        QVERIFY2(qAlpha(image.pixel(0, y)) == 0, qPrintable(failureAt("not clear", 0, y)));
        QVERIFY2(qAlpha(image.pixel(right, y)) == 0, qPrintable(failureAt("not clear", right, y)));
    }

    int opaque = 0;
    int clear = 0;
    for (int y = 0; y <= bottom; ++y) {
        for (int x = 0; x <= right; ++x) {
            const int alpha = qAlpha(image.pixel(x, y));
            opaque += alpha == 255 ? 1 : 0;
            clear += alpha == 0 ? 1 : 0;
        }
    }
    const double area = image.width() * image.height();
    QVERIFY2(opaque / area >= 0.25, qPrintable(failure("opaque share", opaque / area)));
    QVERIFY2(clear / area >= 0.2, qPrintable(failure("clear share", clear / area)));
}

void PicturesTest::noTwoAnimalsLookAlike_data()
{
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QByteArray>("second");
    for (std::size_t i = 0; i < std::size(animals); ++i) {
        for (std::size_t j = i + 1; j < std::size(animals); ++j) {
            QTest::addRow("%s, %s", animals[i].row, animals[j].row)
                << QByteArray(animals[i].file) << QByteArray(animals[j].file);
        }
    }
}

// The player must tell the eight pairs apart at a glance.
void PicturesTest::noTwoAnimalsLookAlike()
{
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);

    const QImage a = loadPicture(first.constData());
    const QImage b = loadPicture(second.constData());
    QVERIFY(!a.isNull() && !b.isNull());
    QCOMPARE(a.size(), b.size());
    const double distance = meanColourDistance(a, b);
    QVERIFY2(distance >= clearlyDifferent, qPrintable(failure("mean colour distance", distance)));
}

// Both faces of pair 1 fill a 200-pixel box on screen, and there they must look alike.
void PicturesTest::theSmallSquirrelShowsTheSameCardAsTheLargeOne()
{
    const QImage small = loadPicture(smallSquirrel.file)
                             .scaled(200, 200, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QVERIFY(!small.isNull());
    const double toSquirrel = meanColourDistance(small, loadPicture(animals[0].file));
    QVERIFY2(toSquirrel <= alike, qPrintable(failure("mean colour distance", toSquirrel)));
    for (std::size_t other = 1; other < std::size(animals); ++other) {
        const double toOther = meanColourDistance(small, loadPicture(animals[other].file));
        QVERIFY2(toOther >= clearlyDifferent, animals[other].row);
    }
}


void PicturesTest::eachDensePictureShowsWhatItsDesignPictureShows_data()
{
    QTest::addColumn<QByteArray>("design");
    QTest::addColumn<QByteArray>("dense");
    for (const Picture &picture : animals)
        QTest::newRow(picture.row) << QByteArray(picture.file) << denseFile(picture);
    for (const Picture &picture : {smallSquirrel, logo})
        QTest::newRow(picture.row) << QByteArray(picture.file) << denseFile(picture);
}

// A dense screen draws the picture for scale 2 where another shows the design's: at
// the design's size the two must look alike, and unlike every other animal.
void PicturesTest::eachDensePictureShowsWhatItsDesignPictureShows()
{
    QFETCH(QByteArray, design);
    QFETCH(QByteArray, dense);

    const QImage designPicture = loadPicture(design.constData());
    const QImage densePicture = loadPicture(dense.constData());
    QVERIFY(!designPicture.isNull() && !densePicture.isNull());
    QCOMPARE(densePicture.size(), designPicture.size() * 2);
    const QImage shown = onTheBackground(designPicture, designPicture.size());
    const QImage halved = onTheBackground(densePicture, designPicture.size());
    const double distance = meanColourDistance(shown, halved);
    QVERIFY2(distance <= alike, qPrintable(failure("mean colour distance", distance)));
    if (designPicture.size() != QSize(200, 200))
        return;
    for (const Picture &other : animals) {
        if (design == other.file)
            continue;
        const double toOther = meanColourDistance(halved, onTheBackground(loadPicture(other.file), {200, 200}));
        QVERIFY2(toOther >= clearlyDifferent, other.row);
    }
}

QTEST_GUILESS_MAIN(PicturesTest)
#include "tst_pictures.moc"
