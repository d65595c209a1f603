// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAccessible>
#include <QString>

class QWidget;

namespace tovrik {

// What a listening screen reader is told as it happens. Orca speaks no change of a
// card, which never has the focus, nor of a name or description in Qt 6.4, whose
// bridge sends the object instead of the new text; it speaks a notification as soon
// as it is shown, whatever has the focus, and one in a status bar without naming its
// role. So the news is the text of such a notification, in a status bar that the
// window does not show, shown anew for each change: the keyboard's focus and the
// reader's stay where they were. Where the system has a way of its own to make
// readers speak, the same sentence goes that way too (UI Automation on Windows).
class ReaderNews {
public:
    explicit ReaderNews(QWidget *window) : m_window(window) {}
    ~ReaderNews();
    ReaderNews(const ReaderNews &) = delete;
    ReaderNews &operator=(const ReaderNews &) = delete;

    // The status bar, to readers the window's last child. Made when first asked
    // for, so that a start without a reader costs nothing.
    QAccessibleInterface *statusLine() const;
    void tell(const QString &news);

private:
    QWidget *m_window;
    mutable QAccessible::Id m_statusLine = 0;
    mutable QAccessible::Id m_news = 0;
};

} // namespace tovrik
