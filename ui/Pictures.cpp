// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Pictures.h"

#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace tovrik {

namespace {

// Every picture is a PNG: naming the format spares loading every image plugin to
// ask it whether it knows the data.
struct PngResourceReader : QImageReader {
    explicit PngResourceReader(const QString &name)
        : QImageReader(QStringLiteral(":/pictures/%1.png").arg(name), "png")
    {
        // With detection off, the named format alone decides the handler; the data is not offered
        // to others.
        setAutoDetectImageFormat(false);
    }
};

// The scales pictures are made for, each with the suffix its name carries.
struct Density {
    qreal scale;
    QLatin1StringView suffix;
};
// Must stay in ascending order, with scale 1 first: variantFor() searches forwards for the
// smallest that suffices and backwards for the densest there is.
constexpr Density kDensities[] = {{1, QLatin1StringView("")}, {2, QLatin1StringView("@2x")}};

// Reads each row as QRgb, so the image must have a 32-bit format. A null image has no rows and
// counts as opaque.
bool everyPixelOpaque(const QImage &argb32)
{
    const int width = argb32.width();
    for (int y = 0; y < argb32.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(argb32.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            if (qAlpha(line[x]) != 255)
                return false;
        }
    }
    return true;
}

} // namespace

// With 1.5 device pixels needed, scale 1 is too small and "@2x" is taken if it exists; if not, the
// backward search ends at the plain name. With 3 needed, no density reaches it, and the densest
// existing one is taken.
QString Pictures::variantFor(const QString &name, qreal devicePixelsPerDesignPixel)
{
    // Every picture exists for scale 1; another is looked for only where it is needed.
    const auto exists = [&](const Density &density) {
        // Scale 1 is accepted without a lookup, so a name that has no picture still yields a
        // variant, namely the plain name.
        return density.scale == 1 || size(name + density.suffix).isValid();
    };
    // Rounding of the layout's scale is no call for larger pictures.
    const qreal needed = devicePixelsPerDesignPixel * (1 - 1e-9);
    // A product of 1.0000000001 becomes just under 1 here and keeps the plain picture.
    for (const Density &density : kDensities) {
        if (density.scale >= needed && exists(density))
            return name + density.suffix;
    }
    // Cannot run off the end, since exists() holds for scale 1.
    const auto densest = std::find_if(std::rbegin(kDensities), std::rend(kDensities), exists);
    return name + densest->suffix;
}

// Goes by the name's ending alone and looks nothing up. The empty suffix is skipped because every
// name ends with it.
qreal Pictures::scaleOf(const QString &variant)
{
    qreal scale = 1;
    for (const Density &density : kDensities) {
        if (!density.suffix.isEmpty() && variant.endsWith(density.suffix))
            scale = density.scale;
    }
    return scale;
}

// A "@2x" picture of 200 × 100 pixels gives 100 × 50, so it fills the same place as its plain
// counterpart. A missing picture gives a negative size, which fittedPictureRect() treats as empty.
QSizeF Pictures::logicalSize(const QString &variant)
{
    return QSizeF(size(variant)) / scaleOf(variant);
}

// The first request for a name reads its size and leaves both images null until they are needed. A
// missing picture gets an entry too, with an invalid size, so its absence is looked up just once.
Pictures::Picture &Pictures::entry(const QString &name)
{
    auto found = m_pictures.find(name);
    if (found == m_pictures.end())
        found = m_pictures.emplace(name, Picture{PngResourceReader(name).size(), {}, {}}).first;
    return found->second;
}

QSize Pictures::size(const QString &name)
{
    return entry(name).size;
}

bool Pictures::isDecoded(const QString &name) const
{
    // Looked up without entry(), so that asking adds nothing to the map.
    const auto found = m_pictures.find(name);
    return found != m_pictures.end() && !found->second.decoded.isNull();
}

bool Pictures::isOpaque(const QString &name) const
{
    // The check comes first because at() throws for a name that has no entry.
    return isDecoded(name) && !m_pictures.at(name).decoded.hasAlphaChannel();
}

const QImage &Pictures::decoded(const QString &name)
{
    Picture &picture = entry(name);
    if (picture.decoded.isNull()) {
        // Decoded once in a format painting wants. With every alpha at 255, ARGB32
        // already holds the bytes of RGB32.
        QImage image = PngResourceReader(name).read().convertToFormat(QImage::Format_ARGB32);
        if (everyPixelOpaque(image))
            image.reinterpretAsFormat(QImage::Format_RGB32);
        else
            image.convertTo(QImage::Format_ARGB32_Premultiplied);
        picture.decoded = image;
    }
    return picture.decoded;
}

// Keeps one scaled copy per name. A call with another size or ratio replaces it, also behind a
// reference handed out earlier, so use the result before asking again.
const QPixmap &Pictures::scaled(const QString &name, QSizeF target, qreal devicePixelRatio)
{
    Picture &picture = entry(name);
    const QSize deviceSize = (target * devicePixelRatio).toSize();
    if (picture.scaled.isNull() || picture.scaled.size() != deviceSize
        || !qFuzzyCompare(picture.scaled.devicePixelRatio(), devicePixelRatio)) {
        picture.scaled = QPixmap::fromImage(
            decoded(name).scaled(deviceSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        // Makes a pixmap 150 pixels wide at ratio 1.5 cover 100 logical pixels when drawn.
        picture.scaled.setDevicePixelRatio(devicePixelRatio);
    }
    return picture.scaled;
}

void Pictures::draw(QPainter &painter, const QString &name, const QRectF &target, qreal devicePixelRatio)
{
    // Where the sizes match in device pixels, the original is painted directly and no scaled copy
    // is made.
    const QImage &original = decoded(name);
    if ((target.size() * devicePixelRatio).toSize() == original.size())
        painter.drawImage(target, original, QRectF(original.rect()));
    else
        painter.drawPixmap(target.topLeft(), scaled(name, target.size(), devicePixelRatio));
}

// A 200 × 100 picture in a 100 × 100 box at the origin has ratio 2 and is drawn 100 × 50 with its
// top at 25. At a device ratio of 1.5 that top is device pixel 37.5, moved up to 37, or about
// 24.67 logical; the height is exactly 75 device pixels and stays 50.
QRectF fittedPictureRect(QSizeF picture, const QRectF &box, qreal devicePixelRatio)
{
    if (picture.isEmpty() || box.isEmpty())
        return {};
    // The larger quotient belongs to the limiting side; the smaller would let the picture stick
    // out of the box.
    const qreal ratio = std::max(picture.width() / box.width(), picture.height() / box.height());
    const QSizeF drawn = picture / ratio;
    const QPointF topLeft = box.center() - QPointF(drawn.width() / 2, drawn.height() / 2);
    const qreal dpr = devicePixelRatio;
    return {std::floor(topLeft.x() * dpr) / dpr, std::floor(topLeft.y() * dpr) / dpr,
            std::round(drawn.width() * dpr) / dpr, std::round(drawn.height() * dpr) / dpr};
}

} // namespace tovrik
