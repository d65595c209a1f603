// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WholeScreen.h"

#include <QEvent>
#include <QObject>
#include <QScreen>
#include <QWidget>

#include <windows.h>

namespace tovrik {

namespace {

// Qt's full screen takes the screen's rounded logical size; the monitor's own
// rectangle is in device pixels. Qt follows the change as the system reports it.
void fitToItsMonitor(QWidget &window)
{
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

// Qt sizes the window anew from the rounded logical size whenever the screen or its
// scale changes, and as the window is first shown; each time it is fitted again,
// once Qt is done.
class KeptToItsMonitor final : public QObject {
public:
    explicit KeptToItsMonitor(QWidget &window) : QObject(&window), m_window(window)
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (watched == &m_window && (type == QEvent::Resize || type == QEvent::Move) && m_window.isFullScreen())
            QMetaObject::invokeMethod(this, [this] { fitToItsMonitor(m_window); }, Qt::QueuedConnection);
        return false;
    }

private:
    QWidget &m_window;
};

} // namespace

void showOnWholeScreen(QWidget &window)
{
    window.setGeometry(window.screen()->geometry());
    new KeptToItsMonitor(window);
    window.showFullScreen();
    fitToItsMonitor(window);
}

} // namespace tovrik
