// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "HeldKeys.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QKeyEvent>

#include <qt_windows.h>

namespace tovrik {

namespace {

// Qt takes a key for repeated only once it saw the key go down in this process, so
// in a window that a held Enter has just opened the first repeat is a new press to
// it. Windows marks every key-down message whose key was already down (bit 30 of
// lParam, KF_REPEAT); the mark of the message being handled is kept for its event.
class KeyDownWatcher final : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray &, void *message, qintptr *) override
    {
        const auto *msg = static_cast<const MSG *>(message);
        if (msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN)
            keyAlreadyDown = (HIWORD(msg->lParam) & KF_REPEAT) ? quint32(msg->wParam) : 0;
        return false;
    }

    quint32 keyAlreadyDown = 0;
};

KeyDownWatcher &watcher()
{
    static KeyDownWatcher keyDowns;
    return keyDowns;
}

} // namespace

void watchHeldKeys()
{
    static const bool installed = [] {
        QCoreApplication::instance()->installNativeEventFilter(&watcher());
        return true;
    }();
    Q_UNUSED(installed);
}

bool systemSaysTheKeyWasDown(const QKeyEvent &event)
{
    return watcher().keyAlreadyDown != 0 && watcher().keyAlreadyDown == event.nativeVirtualKey();
}

} // namespace tovrik
