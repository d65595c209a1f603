// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FittedText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>

namespace tovrik {

qreal FittedText::narrowingIn(qreal width, const QFont &font) const
{
    const qreal natural = QFontMetricsF(font).horizontalAdvance(text);
    const qreal room = width - 2 * margin;
    return natural <= room || natural <= 0 ? 1.0 : std::max(room, 1.0) / natural;
}

void FittedText::draw(QPainter &painter, const QStyle &style, const QRect &rect, const QPalette &palette,
                      bool enabled, QPalette::ColorRole role) const
{
    const qreal narrowing = narrowingIn(rect.width(), painter.font());
    painter.save();
    // Narrowed about the rectangle's left edge: the line is as wide as the
    // rectangle once narrowed, so each alignment keeps its place.
    painter.translate(rect.left(), 0);
    painter.scale(narrowing, 1.0);
    const QRect line(0, rect.top(), qCeil(rect.width() / narrowing), rect.height());
    style.drawItemText(&painter, line, alignment | Qt::TextSingleLine, palette, enabled, text, role);
    painter.restore();
}

} // namespace tovrik
