// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLabel>

namespace tovrik {

// A label whose text stays on one line within its width: where the font is wider
// than the one the layout was made with, the text is narrowed as it is painted.
class OneLineLabel final : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace tovrik
