// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PushButton.h"

#include "FittedText.h"
#include "HeldKeys.h"

#include <QKeyEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace tovrik {

// Filters the keys before QPushButton sees them and takes over the painting only when the caption
// is too wide. The constructor starts the watch on held keys, so that it is running before the
// button gets its first key event.
PushButton::PushButton(const QString &text, QWidget *parent) : QPushButton(text, parent)
{
    setFocusPolicy(Qt::StrongFocus);
    watchHeldKeys();
    // Enter presses a focused button as Space does.
    setAutoDefault(true);
}

void PushButton::keyPressEvent(QKeyEvent *event)
{
    // The keypad modifier is left out on purpose: the keypad's Enter carries it and must still
    // press.
    constexpr Qt::KeyboardModifiers chords = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    const int key = event->key();
    const bool pressKey = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
    // Accepted without a press, so that the repeat does not travel on to the parent widget either.
    if (pressKey && isHeldKeyRepeat(*event))
        event->accept();
    else if (pressKey && !(event->modifiers() & chords))
        QPushButton::keyPressEvent(event);
    else
        event->ignore();
}

void PushButton::paintEvent(QPaintEvent *event)
{
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    // Taken before the option's text is cleared below, as the caption is still needed for the
    // narrowed drawing.
    const QString caption = option.text;
    const FittedText fitted{caption, Qt::AlignCenter | Qt::TextShowMnemonic, kCaptionMargin};
    // Exactly 1.0 stands for a caption that needs no narrowing; the style then paints the whole
    // button as usual.
    if (fitted.narrowingIn(contents.width(), font()) == 1.0) {
        QPushButton::paintEvent(event);
        return;
    }
    // The button as the style draws it, without its caption, then the caption narrowed.
    option.text.clear();
    QStylePainter painter(this);
    painter.drawControl(QStyle::CE_PushButton, option);
    fitted.draw(painter, *style(), contents, palette(), isEnabled(), QPalette::ButtonText);
}

} // namespace tovrik
