// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PictureFit.h"

#include <algorithm>
#include <cmath>

namespace tovrik {

QRectF fittedPictureRect(QSizeF picture, const QRectF &box, qreal devicePixelRatio)
{
    if (picture.isEmpty() || box.isEmpty())
        return {};
    // The larger ratio belongs to the limiting side: 200x100 in a 50x50 box gives 4 and 2, so the
    // picture is drawn 50x25. The empty check above keeps both divisions from dividing by zero.
    const qreal ratio = std::max(picture.width() / box.width(), picture.height() / box.height());
    const QSizeF drawn = picture / ratio;
    const QPointF topLeft = box.center() - QPointF(drawn.width() / 2, drawn.height() / 2);
    const qreal dpr = devicePixelRatio;
    return {std::floor(topLeft.x() * dpr) / dpr, std::floor(topLeft.y() * dpr) / dpr,
            std::round(drawn.width() * dpr) / dpr, std::round(drawn.height() * dpr) / dpr};
}

QPixmap scaledForDevice(const QImage &picture, QSizeF target, qreal devicePixelRatio)
{
    const QSize deviceSize = (target * devicePixelRatio).toSize();
    QPixmap scaled = QPixmap::fromImage(
        picture.scaled(deviceSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    // Without the ratio the pixmap would be painted in logical pixels, twice as large as the
    // target at a ratio of 2.
    scaled.setDevicePixelRatio(devicePixelRatio);
    return scaled;
}

} // namespace tovrik
