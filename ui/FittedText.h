// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPalette>
#include <QString>

class QPainter;
class QRect;
class QStyle;

namespace tovrik {

// One line of text in a rectangle, kept a margin clear of both ends whatever the
// font and the scale: where the font would run past, the text is narrowed just
// enough as it is painted; where it fits, it is drawn as it is. Narrowing by the
// font's stretch instead would load a font of its own for every stretch tried.
struct FittedText {
    const QString &text;
    int alignment;
    qreal margin;

    // How much the text is narrowed in a rectangle this wide: 1 where it fits.
    qreal narrowingIn(qreal width, const QFont &font) const;
    void draw(QPainter &painter, const QStyle &style, const QRect &rect, const QPalette &palette, bool enabled,
              QPalette::ColorRole role) const;
};

} // namespace tovrik
