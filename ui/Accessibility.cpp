// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Accessibility.h"

#include "AccessibilityBridge.h"
#include "Board.h"
#include "CardCanvas.h"
#include "Form1.h"
#include "PictureBox.h"
#include "ReaderNews.h"
#include "TrackBar.h"

#include <QAccessibleWidget>
#include <QPointer>


namespace tovrik {

namespace {

// One card of the grid, by its slot: whichever face the deal laid there. The game
// tells what lies there, the canvas where it is drawn and how it is clicked.
class CardAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    CardAccessible(CardCanvas *canvas, const Board &board, int slot) : m_canvas(canvas), m_board(board), m_slot(slot)
    {
    }

    const CardCanvas *canvas() const { return m_canvas; }
    int slot() const { return m_slot; }

    bool isValid() const override { return !m_canvas.isNull(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_canvas ? m_canvas->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_canvas); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    // A button: Orca and NVDA both announce it as something to press, and both
    // offer its press action (AT-SPI's action, UI Automation's Invoke).
    QAccessible::Role role() const override { return QAccessible::Button; }

    QString text(QAccessible::Text kind) const override
    {
        if (kind != QAccessible::Name)
            return {};
        return QStringLiteral("Karte %1, ").arg(m_slot) + shownOnSlot(m_board, m_slot);
    }
    void setText(QAccessible::Text, const QString &) override {}

    QAccessible::State state() const override
    {
        // An open or found card takes no click; the lock while two are open is not
        // shown to the eye either, and lasts only until the cards turn back.
        const int face = m_board.faceOnSlot(m_slot);
        QAccessible::State state;
        state.invisible = !m_canvas->isVisible();
        state.disabled = !m_board.control(Board::coverOf(face)).visible;
        return state;
    }

    QRect rect() const override
    {
        const QRect square = m_canvas->slotSquare(m_slot);
        return {m_canvas->mapToGlobal(square.topLeft()), square.size()};
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &action) override
    {
        if (action == pressAction())
            m_canvas->clickSlot(m_slot);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QPointer<CardCanvas> m_canvas;
    // The game's, which lives as long as the window that holds the canvas.
    const Board &m_board;
    int m_slot;
};

// The board: its sixteen cards, made when first asked for and kept while it lives.
// It takes the place of the cards on the screen, not the canvas's whole area,
// so that the controls beside the board are found at their own points.
class CardCanvasAccessible final : public QAccessibleWidget {
public:
    CardCanvasAccessible(CardCanvas *canvas, const Board &board)
        : QAccessibleWidget(canvas, QAccessible::Grouping), m_board(board)
    {
    }
    ~CardCanvasAccessible() override
    {
        for (QAccessible::Id id : m_cards) {
            if (id != 0)
                QAccessible::deleteAccessibleInterface(id);
        }
    }

    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? QStringLiteral("Karten") : QAccessibleWidget::text(kind);
    }

    QRect rect() const override
    {
        QRect board;
        for (int slot : Board::slotNumbers())
            board |= canvas()->slotSquare(slot);
        return {canvas()->mapToGlobal(board.topLeft()), board.size()};
    }

    int childCount() const override { return Board::kCards; }

    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= Board::kCards)
            return nullptr;
        // The cards are the canvas's children in reading order, slot 1 the first.
        const int slot = numberOfIndex(std::size_t(index));
        QAccessible::Id &id = m_cards[slot];
        if (id == 0)
            id = QAccessible::registerAccessibleInterface(new CardAccessible(canvas(), m_board, slot));
        return QAccessible::accessibleInterface(id);
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const auto *card = dynamic_cast<const CardAccessible *>(child);
        return card && card->canvas() == canvas() ? int(indexOfNumber(card->slot())) : -1;
    }

private:
    CardCanvas *canvas() const { return static_cast<CardCanvas *>(widget()); }

    const Board &m_board;
    mutable Numbered<QAccessible::Id, Board::kCards> m_cards;
};

// The slider's value is read by the difficulty's name. Where the bridge hands readers
// only the number, the name is the slider's description too, which Orca speaks after
// the number when the slider takes the focus.
class TrackBarAccessible final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit TrackBarAccessible(TrackBar *trackBar) : QAccessibleWidget(trackBar, QAccessible::Slider) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value || (kind == QAccessible::Description && !bridgeCarriesValueText()))
            return levelName(trackBar()->value());
        return QAccessibleWidget::text(kind);
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QVariant currentValue() const override { return trackBar()->value(); }
    void setCurrentValue(const QVariant &value) override { trackBar()->setValue(value.toInt()); }
    QVariant maximumValue() const override { return trackBar()->maximum(); }
    QVariant minimumValue() const override { return trackBar()->minimum(); }
    QVariant minimumStepSize() const override { return trackBar()->singleStep(); }

private:
    TrackBar *trackBar() const { return static_cast<TrackBar *>(widget()); }
};

// The main window. While a reader listens, it tells what changes as it happens: a
// card that turns, is covered again or found, and the slider's new level.
class FormAccessible final : public QAccessibleWidget, public QAccessible::ActivationObserver {
public:
    explicit FormAccessible(TForm1 *form) : QAccessibleWidget(form, QAccessible::Window), m_news(form)
    {
        QAccessible::installActivationObserver(this);
        if (QAccessible::isActive())
            listen();
    }

    ~FormAccessible() override
    {
        QAccessible::removeActivationObserver(this);
        stopListening();
    }

    int childCount() const override { return QAccessibleWidget::childCount() + 1; }

    QAccessibleInterface *child(int index) const override
    {
        return index == QAccessibleWidget::childCount() ? m_news.statusLine() : QAccessibleWidget::child(index);
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child == m_news.statusLine() ? QAccessibleWidget::childCount()
                                            : QAccessibleWidget::indexOfChild(child);
    }

    void accessibilityActiveChanged(bool active) override
    {
        if (active)
            listen();
        else
            stopListening();
    }

private:
    TForm1 *form() const { return static_cast<TForm1 *>(widget()); }

    void listen()
    {
        if (m_cardsChanged)
            return;
        m_news.startFrom(form()->game().board());
        m_cardsChanged = QObject::connect(&form()->game(), &Game::controlsChanged, form(),
                                          [this](const QList<int> &controls) { tellChangedCards(controls); });
        m_levelChanged = QObject::connect(&form()->TrackBar1(), &QAbstractSlider::valueChanged, form(),
                                          [this](int value) { m_news.tellLevel(value); });
    }

    void stopListening()
    {
        QObject::disconnect(m_cardsChanged);
        QObject::disconnect(m_levelChanged);
    }

    void tellChangedCards(const QList<int> &controls)
    {
        CardCanvas &canvas = form()->canvas();
        const QList<ReaderNews::Card> changed = m_news.changedCards(form()->game().board(), controls);
        QAccessible::State turnedOrFound;
        turnedOrFound.disabled = true;
        for (const ReaderNews::Card &card : changed) {
            // The card's interface is the canvas's child in reading order.
            QAccessibleEvent named(&canvas, QAccessible::NameChanged);
            named.setChild(int(indexOfNumber(card.slot)));
            QAccessible::updateAccessibility(&named);
            QAccessibleStateChangeEvent stated(&canvas, turnedOrFound);
            stated.setChild(int(indexOfNumber(card.slot)));
            QAccessible::updateAccessibility(&stated);
        }
        if (!changed.isEmpty())
            m_news.tellCards(changed);
    }

    ReaderNews m_news;
    QMetaObject::Connection m_cardsChanged;
    QMetaObject::Connection m_levelChanged;
};

QAccessibleInterface *accessibleInterfaceFor(const QString &, QObject *object)
{
    // A plain widget as the main window would be a "filler": readers follow the
    // activation of windows and frames only.
    if (auto *form = qobject_cast<TForm1 *>(object))
        return new FormAccessible(form);
    if (auto *canvas = qobject_cast<CardCanvas *>(object)) {
        // The board is the game's, which the window holds.
        if (auto *form = qobject_cast<TForm1 *>(canvas->window()))
            return new CardCanvasAccessible(canvas, form->game().board());
    }
    if (auto *trackBar = qobject_cast<TrackBar *>(object))
        return new TrackBarAccessible(trackBar);
    if (auto *picture = qobject_cast<PictureBox *>(object))
        return new QAccessibleWidget(picture, QAccessible::Graphic);
    return nullptr;
}

} // namespace

void installAccessibleInterfaces()
{
    QAccessible::installFactory(accessibleInterfaceFor);
}

} // namespace tovrik
