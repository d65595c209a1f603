// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Board.h"

#include <QAccessible>
#include <QList>
#include <QString>

class QWidget;

namespace tovrik {

// What the card on a slot shows, as a reader is told it: "verdeckt", an animal or "gefunden".
QString shownOnSlot(const Board &board, int slot);
// The level at a slider position, as a reader is told it: "Leicht", "Mittel", "Schwer".
QString levelName(int sliderPosition);

// What a listening screen reader is told as it happens, and what it last heard of
// each card. Orca speaks no change of a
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

    // A card by its slot, with what it shows.
    struct Card {
        int slot;
        QString shown;
    };

    // The status bar, to readers the window's last child. Made when first asked
    // for, so that a start without a reader costs nothing.
    QAccessibleInterface *statusLine() const;

    // The reader finds the board as it is now; news is what changes from here on.
    void startFrom(const Board &board);
    // The cards among these controls that show something other than the reader last
    // heard, in reading order; from here on they count as heard.
    QList<Card> changedCards(const Board &board, const QList<int> &controls);
    // One sentence for the cards that changed together: "Karte 6, Fuchs",
    // "Karten 6 und 7, verdeckt".
    void tellCards(const QList<Card> &changed);
    void tellLevel(int sliderPosition);

private:
    void tell(const QString &news);

    QWidget *m_window;
    Numbered<QString, Board::kCards> m_told;
    mutable QAccessible::Id m_statusLine = 0;
    mutable QAccessible::Id m_news = 0;
};

} // namespace tovrik
