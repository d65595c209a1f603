// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TrackBar.h"

#include <QKeyEvent>

namespace tovrik {

// Turns keys into slider actions, which QSlider carries out within its range; the unit steps set
// here decide how far each one moves.
TrackBar::TrackBar(QWidget *parent) : QSlider(Qt::Horizontal, parent)
{
    setSingleStep(1);
    // QSlider's own page step is 10.
    setPageStep(1);
    setTickInterval(1);
    setFocusPolicy(Qt::StrongFocus);
}

// The base handler is not called: there, Up would raise the value and Down lower it.
void TrackBar::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        triggerAction(SliderSingleStepSub);
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        triggerAction(SliderSingleStepAdd);
        break;
    case Qt::Key_Home:
        triggerAction(SliderToMinimum);
        break;
    case Qt::Key_End:
        triggerAction(SliderToMaximum);
        break;
    default:
        // An ignored key, such as Page Up, goes on to the parent widget.
        event->ignore();
        return;
    }
    // Also reached at either end of the range, so an arrow that moves nothing still stops here.
    event->accept();
}

} // namespace tovrik
