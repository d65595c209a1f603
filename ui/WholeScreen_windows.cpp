// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WholeScreen.h"

#include <QScreen>
#include <QWidget>

#include <windows.h>

namespace tovrik {

void showOnWholeScreen(QWidget &window)
{
    window.setGeometry(window.screen()->geometry());
    window.showFullScreen();
    // Qt's full screen takes the screen's rounded logical size; the monitor's own
    // rectangle is in device pixels. Qt follows the change as the system reports it.
    const auto hwnd = reinterpret_cast<HWND>(window.winId());
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    RECT shown{};
    if (!GetMonitorInfoW(MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST), &monitor)
        || !GetWindowRect(hwnd, &shown))
        return;
    const RECT &whole = monitor.rcMonitor;
    if (EqualRect(&shown, &whole))
        return;
    SetWindowPos(hwnd, HWND_TOP, whole.left, whole.top, whole.right - whole.left, whole.bottom - whole.top,
                 SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}

} // namespace tovrik
