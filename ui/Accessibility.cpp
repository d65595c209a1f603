// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Accessibility.h"

#include "Board.h"
#include "CardCanvas.h"
#include "DifficultyFile.h"
#include "Form1.h"
#include "PictureBox.h"
#include "TrackBar.h"

#include <QAccessibleWidget>
#include <QPointer>

#include <algorithm>
#include <array>

namespace tovrik {

namespace {

// The animals' German names, by the asset name of their pictures.
struct Animal {
    const char *picture;
    const char16_t *name;
};
constexpr std::array kAnimals{
    Animal{"eichhoernchenKlein2", u"Eichhörnchen"},
    Animal{"eichhoernchenKlein2_150", u"Eichhörnchen"},
    Animal{"SchimpanseKlein", u"Schimpanse"},
    Animal{"elephantKlein", u"Elefant"},
    Animal{"FuchsKlein", u"Fuchs"},
    Animal{"eisvogelKlein", u"Eisvogel"},
    Animal{"SchildkroeteKlein", u"Schildkröte"},
    Animal{"TigerKlein", u"Tiger"},
    Animal{"SchwanKleinNEU", u"Schwan"},
};

QString animalShownBy(const QString &picture)
{
    const auto found = std::find_if(kAnimals.cbegin(), kAnimals.cend(),
                                    [&](const Animal &animal) { return picture == QLatin1String(animal.picture); });
    // A picture of no known animal is at least told by its own name.
    return found == kAnimals.cend() ? picture : QString::fromUtf16(found->name);
}

// The names the label under the slider gives its three positions.
QString difficultyName(int sliderValue)
{
    static constexpr std::array<const char16_t *, kLevelSchwer - kLevelLeicht + 1> kNames{u"Leicht", u"Mittel", u"Schwer"};
    return QString::fromUtf16(kNames.at(std::clamp(sliderValue, kLevelLeicht, kLevelSchwer) - kLevelLeicht));
}

// One card of the grid, by its slot: whichever face the deal laid there.
class CardAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    CardAccessible(CardCanvas *canvas, int slot) : m_canvas(canvas), m_slot(slot) {}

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
        const QString card = QStringLiteral("Karte %1, ").arg(m_slot);
        const int face = m_canvas->faceOnSlot(m_slot);
        const Board &board = m_canvas->board();
        if (board.control(face).removed)
            return card + QStringLiteral("gefunden");
        if (board.control(Board::coverOf(face)).visible)
            return card + QStringLiteral("verdeckt");
        return card + animalShownBy(m_canvas->pictures().name(face));
    }
    void setText(QAccessible::Text, const QString &) override {}

    QAccessible::State state() const override
    {
        // An open or found card takes no click; the lock while two are open is not
        // shown to the eye either, and lasts only until the cards turn back.
        const int face = m_canvas->faceOnSlot(m_slot);
        QAccessible::State state;
        state.invisible = !m_canvas->isVisible();
        state.disabled = !m_canvas->board().control(Board::coverOf(face)).visible;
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
    int m_slot;
};

// The board: its sixteen cards, made when first asked for and kept while it lives.
// It takes the place of the cards on the screen, not the canvas's whole area,
// so that the controls beside the board are found at their own points.
class CardCanvasAccessible final : public QAccessibleWidget {
public:
    explicit CardCanvasAccessible(CardCanvas *canvas) : QAccessibleWidget(canvas, QAccessible::Grouping) {}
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
        for (int slot = 1; slot <= Board::kCards; ++slot)
            board |= canvas()->slotSquare(slot);
        return {canvas()->mapToGlobal(board.topLeft()), board.size()};
    }

    int childCount() const override { return Board::kCards; }

    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= Board::kCards)
            return nullptr;
        QAccessible::Id &id = m_cards.at(index);
        if (id == 0)
            id = QAccessible::registerAccessibleInterface(new CardAccessible(canvas(), index + 1));
        return QAccessible::accessibleInterface(id);
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const auto *card = dynamic_cast<const CardAccessible *>(child);
        return card && card->canvas() == canvas() ? card->slot() - 1 : -1;
    }

private:
    CardCanvas *canvas() const { return static_cast<CardCanvas *>(widget()); }

    mutable std::array<QAccessible::Id, Board::kCards> m_cards{};
};

// The slider's value is read by the difficulty's name; AT-SPI carries only the number.
class TrackBarAccessible final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit TrackBarAccessible(TrackBar *trackBar) : QAccessibleWidget(trackBar, QAccessible::Slider) {}

    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Value ? difficultyName(trackBar()->value()) : QAccessibleWidget::text(kind);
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

QAccessibleInterface *accessibleInterfaceFor(const QString &, QObject *object)
{
    // A plain widget as the main window would be a "filler": readers follow the
    // activation of windows and frames only.
    if (auto *form = qobject_cast<TForm1 *>(object))
        return new QAccessibleWidget(form, QAccessible::Window);
    if (auto *canvas = qobject_cast<CardCanvas *>(object))
        return new CardCanvasAccessible(canvas);
    if (auto *trackBar = qobject_cast<TrackBar *>(object))
        return new TrackBarAccessible(trackBar);
    if (auto *picture = dynamic_cast<PictureBox *>(object))
        return new QAccessibleWidget(picture, QAccessible::Graphic);
    return nullptr;
}

} // namespace

void installAccessibleInterfaces()
{
    QAccessible::installFactory(accessibleInterfaceFor);
}

} // namespace tovrik
