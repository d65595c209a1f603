// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ReaderNews.h"

#include "AccessibilityBridge.h"
#include "Animals.h"
#include "Difficulty.h"

#include <QAccessibleInterface>
#include <QPointer>
#include <QStringList>
#include <QWidget>

namespace tovrik {

// Turns changes of the board and the slider into short German sentences for screen readers.
// startFrom() notes what each slot shows, changedCards() compares against those notes and updates
// them, and tellCards() words the result. Every sentence ends in tell(), which puts it into an
// accessible notification and announces that as shown. The notification and the status bar around
// it find each other by id, are made together on first use and stay until ReaderNews is destroyed.
// Call startFrom() before changedCards(), since the comparison needs its notes.
QString levelName(int sliderPosition)
{
    return QString::fromUtf16(levelAt(sliderPosition).name);
}

// The order matters: a removed card is "gefunden" whatever its cover's state, and the animal is
// named only once the cover is known to be hidden, so a reader never hears what a covered card
// hides.
QString shownOnSlot(const Board &board, int slot)
{
    const int face = board.faceOnSlot(slot);
    if (board.control(face).removed)
        return QStringLiteral("gefunden");
    if (board.control(Board::coverOf(face)).visible)
        return QStringLiteral("verdeckt");
    return QString::fromUtf16(animalOf(face).name);
}

namespace {

// A part of the window that only readers meet: it has no place on the screen.
class UnseenPart : public QAccessibleInterface {
public:
    UnseenPart(QWidget *window, QAccessible::Role role) : m_window(window), m_role(role) {}

    // The QPointer turns null when the window is destroyed, so an interface that outlives it
    // reports itself invalid.
    bool isValid() const override { return !m_window.isNull(); }
    // With no QObject behind it, the interface must be registered by hand and deleted by its id.
    QObject *object() const override { return nullptr; }
    // The handle is null too while the widget has no native window of its own.
    QWindow *window() const override { return m_window ? m_window->windowHandle() : nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return m_role; }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override { return {}; }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = true;
        return state;
    }

protected:
    QWidget *windowWidget() const { return m_window; }

private:
    QPointer<QWidget> m_window;
    QAccessible::Role m_role;
};

// The latest news of the window, as the text of a notification.
class NewsAccessible final : public UnseenPart {
public:
    NewsAccessible(QWidget *window, QAccessible::Id statusLine)
        : UnseenPart(window, QAccessible::Notification), m_statusLine(statusLine)
    {
    }

    void setNews(const QString &news) { m_news = news; }

    // Looked up by id at each call rather than kept as a pointer, which would dangle once the
    // status line is deleted.
    QAccessibleInterface *parent() const override { return QAccessible::accessibleInterface(m_statusLine); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    // Only the name carries the news; every other kind of text is empty.
    QString text(QAccessible::Text kind) const override { return kind == QAccessible::Name ? m_news : QString(); }

private:
    QAccessible::Id m_statusLine;
    QString m_news;
};

// The status bar that holds the news; the window's last child.
class StatusLineAccessible final : public UnseenPart {
public:
    explicit StatusLineAccessible(QWidget *window) : UnseenPart(window, QAccessible::StatusBar) {}

    // Set after construction, because the notification needs the status line's id before it can be
    // made itself.
    void setNews(QAccessible::Id news) { m_news = news; }

    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(windowWidget()); }
    QAccessibleInterface *child(int index) const override
    {
        return index == 0 ? QAccessible::accessibleInterface(m_news) : nullptr;
    }
    int childCount() const override { return 1; }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // The null check keeps a null child from matching a lookup that finds nothing.
        return child && child == QAccessible::accessibleInterface(m_news) ? 0 : -1;
    }
    QString text(QAccessible::Text) const override { return {}; }

private:
    QAccessible::Id m_news = 0;
};

} // namespace

ReaderNews::~ReaderNews()
{
    // Both ids are set together, so one test covers both; zero means that no reader part was ever
    // made. Registration handed the objects to Qt, so they are deleted through it, the child
    // before its parent.
    if (m_news != 0) {
        QAccessible::deleteAccessibleInterface(m_news);
        QAccessible::deleteAccessibleInterface(m_statusLine);
    }
}

QAccessibleInterface *ReaderNews::statusLine() const
{
    if (m_news == 0) {
        // Registered first, since its id goes into the notification; the link back follows once
        // that has an id as well.
        auto *statusLine = new StatusLineAccessible(m_window);
        m_statusLine = QAccessible::registerAccessibleInterface(statusLine);
        m_news = QAccessible::registerAccessibleInterface(new NewsAccessible(m_window, m_statusLine));
        statusLine->setNews(m_news);
    }
    return QAccessible::accessibleInterface(m_statusLine);
}

void ReaderNews::tell(const QString &news)
{
    // Makes the two interfaces if this is the first news, so that the id below is valid and
    // belongs to a NewsAccessible.
    statusLine();
    auto *notification = static_cast<NewsAccessible *>(QAccessible::accessibleInterface(m_news));
    // The text must be in place before the event, as a reader asks for the name in response to it.
    notification->setNews(news);
    QAccessibleEvent shown(notification, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
    tellSystemReaders(m_window, news);
}

// Tells nothing; it only overwrites the notes for all slots, so earlier differences are forgotten.
void ReaderNews::startFrom(const Board &board)
{
    for (int slot : Board::slotNumbers())
        m_told[slot] = shownOnSlot(board, slot);
}

QList<ReaderNews::Card> ReaderNews::changedCards(const Board &board, const QList<int> &controls)
{
    Numbered<bool, Board::kCards> touched;
    // Several controls at one slot, such as a card's face and its cover, mark it once, so the card
    // is reported once.
    for (int control : controls)
        touched[Board::slotAt(board.control(control).position)] = true;
    QList<Card> changed;
    // Walking the slots rather than the controls gives slot order, whatever order the controls
    // came in.
    for (int slot : Board::slotNumbers()) {
        if (!touched[slot])
            continue;
        const QString shown = shownOnSlot(board, slot);
        if (shown == m_told[slot])
            continue;
        // Noted at once, so a second call with the board unchanged returns nothing; the caller
        // must pass the result on or the change goes unheard.
        m_told[slot] = shown;
        changed.append({slot, shown});
    }
    return changed;
}

// Cards showing the same thing share a sentence, in order of first appearance: 6 "verdeckt", 7
// "Fuchs" and 9 "verdeckt" become "Karten 6 und 9, verdeckt. Karte 7, Fuchs".
void ReaderNews::tellCards(const QList<Card> &changed)
{
    QStringList sentences;
    QStringList told;
    for (const Card &card : changed) {
        if (told.contains(card.shown))
            continue;
        told << card.shown;
        QStringList numbers;
        for (const Card &other : changed) {
            if (other.shown == card.shown)
                numbers << QString::number(other.slot);
        }
        // There is always a last number, because the card itself is among the matches. With 2, 6
        // and 9, taking 9 off leaves "2, 6" to join before " und 9".
        const QString last = numbers.takeLast();
        const QString cards = numbers.isEmpty()
            ? QStringLiteral("Karte ") + last
            : QStringLiteral("Karten ") + numbers.join(u", ") + QStringLiteral(" und ") + last;
        sentences << cards + QStringLiteral(", ") + card.shown;
    }
    tell(sentences.join(QStringLiteral(". ")));
}

// Keeps no note of the level, so telling the same position twice speaks twice.
void ReaderNews::tellLevel(int sliderPosition)
{
    tell(levelName(sliderPosition));
}

} // namespace tovrik
