// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPushButton>

namespace tovrik {

// A push button that takes the focus and is pressed only by Enter (also the
// keypad's) or Space without Shift, Ctrl or Alt. Every other key does nothing on
// it: Qt's own buttons move the focus with the arrow keys and take the press keys
// with any modifier.
class PushButton final : public QPushButton {
    Q_OBJECT

public:
    PushButton(const QString &text, QWidget *parent);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace tovrik
