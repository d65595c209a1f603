// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPushButton>

namespace tovrik {

// A push button that takes the focus and is pressed only by Enter (also the
// keypad's) or Space without Shift, Ctrl or Alt. Every other key does nothing on
// it: Qt's own buttons move the focus with the arrow keys and take the press keys
// with any modifier.
// Its caption stays inside it, clear of its frame, whatever the font and the scale:
// where it would not fit, it is narrowed just enough.
class PushButton final : public QPushButton {
    Q_OBJECT

public:
    // Kept clear at each end of the caption, in logical pixels.
    static constexpr qreal kCaptionMargin = 2;

    PushButton(const QString &text, QWidget *parent);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

} // namespace tovrik
