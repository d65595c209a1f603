// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "OneLineLabel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>

namespace tovrik {

void OneLineLabel::paintEvent(QPaintEvent *)
{
    const qreal natural = QFontMetricsF(font()).horizontalAdvance(text());
    // Text 280 wide in a label 225 wide gives 224 / 280 = 0.8, leaving one pixel spare.
    const qreal narrowing = natural < width() ? 1.0 : (width() - 1) / natural;
    QPainter painter(this);
    painter.scale(narrowing, 1.0);
    // The rectangle is in the painter's narrowed coordinates: 225 / 0.8 is 282 rounded up, which
    // covers the whole width again.
    const QRect line(0, 0, qCeil(width() / narrowing), height());
    style()->drawItemText(&painter, line, int(alignment()) | Qt::TextSingleLine, palette(), isEnabled(), text(),
                          foregroundRole());
}

} // namespace tovrik
