// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Pictures.h"

#include <QImageReader>

namespace tovrik {

namespace {

// Every picture is a PNG: naming the format spares loading every image plugin to
// ask it whether it knows the data.
struct PngResourceReader : QImageReader {
    explicit PngResourceReader(const QString &name)
        : QImageReader(QStringLiteral(":/pictures/%1.png").arg(name), "png")
    {
        setAutoDetectImageFormat(false);
    }
};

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

QImage resourcePicture(const QString &name)
{
    // Decoded once in a format painting wants; the cards share it until one is painted on.
    const QImage decoded = PngResourceReader(name).read().convertToFormat(QImage::Format_ARGB32);
    return decoded.convertToFormat(everyPixelOpaque(decoded) ? QImage::Format_RGB32
                                                             : QImage::Format_ARGB32_Premultiplied);
}

QSize resourcePictureSize(const QString &name)
{
    return PngResourceReader(name).size();
}

} // namespace tovrik
