// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PushButton.h"

#include "HeldKeys.h"

#include <QKeyEvent>

namespace tovrik {

PushButton::PushButton(const QString &text, QWidget *parent) : QPushButton(text, parent)
{
    setFocusPolicy(Qt::StrongFocus);
    watchHeldKeys();
    // Enter presses a focused button as Space does.
    setAutoDefault(true);
}

void PushButton::keyPressEvent(QKeyEvent *event)
{
    constexpr Qt::KeyboardModifiers chords = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    const int key = event->key();
    const bool pressKey = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
    if (pressKey && isHeldKeyRepeat(*event))
        event->accept();
    else if (pressKey && !(event->modifiers() & chords))
        QPushButton::keyPressEvent(event);
    else
        event->ignore();
}

} // namespace tovrik
