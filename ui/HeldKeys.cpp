// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "HeldKeys.h"

#include <QKeyEvent>
#include <QMessageBox>

namespace tovrik {

namespace {

class HeldKeyFilter final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        return event->type() == QEvent::KeyPress && isHeldKeyRepeat(*static_cast<QKeyEvent *>(event));
    }
};

} // namespace

bool isHeldKeyRepeat(const QKeyEvent &event)
{
    return event.isAutoRepeat() || systemSaysTheKeyWasDown(event);
}

void ignoreHeldKeys(QMessageBox &box)
{
    // The focused button takes the key first, the box after it.
    auto *filter = new HeldKeyFilter(&box);
    box.installEventFilter(filter);
    for (QWidget *child : box.findChildren<QWidget *>())
        child->installEventFilter(filter);
}

} // namespace tovrik
