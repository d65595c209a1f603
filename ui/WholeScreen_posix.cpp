// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WholeScreen.h"

#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformscreen.h>
#include <qpa/qplatformwindow.h>

namespace tovrik {

void showOnWholeScreen(QWidget &window)
{
    // Only the platform's own window and screen speak in device pixels. Set before
    // full screen, where a window manager then takes over; the window keeps it where
    // none does.
    window.setGeometry(window.screen()->geometry());
    window.winId();
    QPlatformWindow *native = window.windowHandle() ? window.windowHandle()->handle() : nullptr;
    const QPlatformScreen *screen = window.screen()->handle();
    if (native && screen && native->geometry() != screen->geometry())
        native->setGeometry(screen->geometry());
    window.showFullScreen();
}

} // namespace tovrik
