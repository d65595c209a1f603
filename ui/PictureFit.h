// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QPixmap>
#include <QRectF>
#include <QSizeF>

namespace tovrik {

// Where a picture is drawn inside its box: scaled to touch the box on the limiting
// side, aspect kept, centred; left and top moved down to the device-pixel grid,
// width and height rounded to whole device pixels. An empty picture draws nothing.
QRectF fittedPictureRect(QSizeF picture, const QRectF &box, qreal devicePixelRatio);

// The picture smoothly scaled to a drawn rectangle's device pixels, ready to draw there.
QPixmap scaledForDevice(const QImage &picture, QSizeF target, qreal devicePixelRatio);

} // namespace tovrik
