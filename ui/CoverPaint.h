#pragma once

#include <QColor>
#include <QImage>
#include <QSizeF>

namespace tovrik {

inline const QColor kHoverOrange{0xFF, 0xA5, 0x00};    // #FFA500
inline const QColor kRestingGrey{0xD3, 0xD3, 0xD3};    // #D3D3D3

// Paints a cover's whole picture one opaque colour, first giving the picture the
// control's size (fractions dropped). Always true.
bool BildEinfaerben(QImage &picture, QSizeF controlSize);
bool BildEinfaerbenGrau(QImage &picture, QSizeF controlSize);

} // namespace tovrik
