// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "OneLineLabel.h"

#include "FittedText.h"

#include <QPainter>
#include <QStyle>

namespace tovrik {

// Paints the label's text itself in place of QLabel's painting, passing on the alignment, palette,
// enabled state and foreground role so that those settings still count.
void OneLineLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QString words = text();
    FittedText{words, int(alignment()), 0.5}.draw(painter, *style(), rect(), palette(), isEnabled(),
                                                   foregroundRole());
}

} // namespace tovrik
