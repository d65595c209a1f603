#include "CoverPaint.h"

namespace tovrik {

namespace {

bool fillPicture(QImage &picture, QSizeF controlSize, const QColor &colour)
{
    // Width first, then height; a new size starts from a blank picture.
    const QSize size(static_cast<int>(controlSize.width()), static_cast<int>(controlSize.height()));
    if (picture.size() != size) {
        picture = QImage(size, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
    }
    picture.fill(colour);
    return true;
}

} // namespace

bool BildEinfaerben(QImage &picture, QSizeF controlSize)
{
    return fillPicture(picture, controlSize, kHoverOrange);
}

bool BildEinfaerbenGrau(QImage &picture, QSizeF controlSize)
{
    return fillPicture(picture, controlSize, kRestingGrey);
}

} // namespace tovrik
