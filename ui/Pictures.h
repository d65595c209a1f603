// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QPixmap>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>

#include <map>

class QPainter;

namespace tovrik {

// The pictures compiled into the program, by their asset name: the one place that
// decodes and scales them. Each is decoded once, when first asked for, and scaled
// once for the size it is drawn at; whatever draws a picture only asks here.
//
// A picture may also be made for dense screens, at twice its size, as "name@2x".
// Each box takes the one its device pixels need, with the scale it was made for.
class Pictures {
public:
    // The picture of this name for a box drawn at this many device pixels per pixel
    // of the design: the smallest made for at least that many, else the densest. A
    // screen that needs only the design's pictures never reads another.
    QString variantFor(const QString &name, qreal devicePixelsPerDesignPixel);
    // What a picture was made for: the fit rule divides its pixels by it.
    static qreal scaleOf(const QString &variant);
    // Its pixels divided by its scale.
    QSizeF logicalSize(const QString &variant);

    // Read from the picture's header alone.
    QSize size(const QString &name);
    bool isDecoded(const QString &name) const;
    // Every pixel opaque; known once decoded.
    bool isOpaque(const QString &name) const;
    // A picture without any transparent pixel comes without an alpha channel, which
    // tells a painter that it hides whatever lies under it.
    const QImage &decoded(const QString &name);
    // Smoothly scaled to a drawn rectangle's device pixels, ready to draw there.
    const QPixmap &scaled(const QString &name, QSizeF target, qreal devicePixelRatio);
    // Into a rectangle aligned to device pixels: 1:1 where the picture has exactly
    // its pixels, else scaled once.
    void draw(QPainter &painter, const QString &name, const QRectF &target, qreal devicePixelRatio);

private:
    struct Picture {
        QSize size;
        QImage decoded;
        QPixmap scaled;
    };
    Picture &entry(const QString &name);

    // A node-based map: a picture handed out stays where it is as others are added.
    std::map<QString, Picture> m_pictures;
};

// Where a picture is drawn inside its box: scaled to touch the box on the limiting
// side, aspect kept, centred; left and top moved down to the device-pixel grid,
// width and height rounded to whole device pixels. An empty picture draws nothing.
QRectF fittedPictureRect(QSizeF picture, const QRectF &box, qreal devicePixelRatio);

} // namespace tovrik
