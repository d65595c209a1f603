// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AfterFirstPaint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace tovrik {

namespace {

// Holds work back until a widget has been painted once. The watcher, a child of the widget,
// filters its events; the first paint starts a single timer and ends the watching, so the
// moved-out work cannot be scheduled twice.
class FirstPaintWatcher final : public QObject {
public:
    FirstPaintWatcher(QWidget &widget, std::function<void()> work)
        : QObject(&widget), m_widget(widget), m_work(std::move(work))
    {
        widget.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &m_widget && event->type() == QEvent::Paint) {
            m_widget.removeEventFilter(this);
            QTimer::singleShot(kAfterFirstPaint, &m_widget, std::move(m_work));
            // Deletion waits for the event loop, as the watcher's own filter is still running.
            deleteLater();
        }
        return false;
    }

private:
    QWidget &m_widget;
    std::function<void()> m_work;
};

} // namespace

void runAfterFirstPaint(QWidget &widget, std::function<void()> work)
{
    new FirstPaintWatcher(widget, std::move(work));
}

} // namespace tovrik
