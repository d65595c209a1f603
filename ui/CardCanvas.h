// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Board.h"

#include <QColor>
#include <QSize>
#include <QString>
#include <QWidget>

#include <optional>

namespace tovrik {

class Pictures;

// Draws the sixteen faces and sixteen covers of a board and does their hit testing
// and hover tracking: the control under the pointer is the topmost one that is
// visible and enabled (covers lie over faces), edges included, whatever its
// picture. Hiding or locking a control sends no pointer event; the hovered control
// changes only at the next movement or when the pointer leaves.
class CardCanvas final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kNone = 0;

    // Shows the design's pictures: each face its animal, each cover its grey. The
    // covers are one colour; the faces, which lie under them, are decoded when
    // first seen, or one animal per turn of the event loop from a moment after the
    // first paint.
    CardCanvas(const Board &board, Pictures &pictures, QWidget *parent = nullptr);

    // Design positions and sizes are multiplied by this when shown.
    void setLayoutScale(qreal scale);

    // A control's picture becomes one opaque colour of the given size, drawn as
    // that colour: there is nothing to decode or scale.
    void setSolidPicture(int control, QSize size, const QColor &colour);
    std::optional<QColor> colour(int control) const { return m_shown[control].colour; }
    // A face whose picture is not decoded yet.
    bool isWaiting(int control) const;
    // Decodes the picture of the first waiting face; false when none was waiting.
    bool decodeNextWaitingPicture();

    // Paint a cover's whole picture one opaque colour, first giving the picture the
    // cover's size: orange while the pointer is over it, light grey once it left.
    // The emptied picture of a found pair stays empty.
    void BildEinfaerben(int cover);
    void BildEinfaerbenGrau(int cover);

    // The control's box in this widget's coordinates.
    QRectF controlRect(int control) const;
    // The asset a control's picture is drawn from on this screen, or empty for a colour.
    QString pictureDrawn(int control) const;
    // Where in its box the picture is drawn, on this screen's device-pixel grid.
    QRectF drawnRect(int control) const { return fittedRect(control, devicePixelRatioF()); }
    // The topmost visible, enabled control at a point, or kNone.
    int controlAt(QPointF point) const;
    int hoveredControl() const { return m_hovered; }

    // Redraws the listed controls after the rules changed them.
    void refresh(const QList<int> &controls);

    // The device pixels a card on slot 1 … 16 is drawn in, in this widget's coordinates.
    QRect slotSquare(int slot) const;
    // A left click on the middle of a slot, taken by whatever control lies there;
    // like the mouse it reaches nothing while a modal box is open.
    void clickSlot(int slot);

signals:
    void coverClicked(int cover);
    void coverMouseMove(int cover);
    void coverMouseLeave(int cover);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // What a control shows: a picture by its asset name, or one colour.
    struct Shown {
        QString picture;
        std::optional<QColor> colour;
        QSize size;
    };

    void fillCover(int cover, const QColor &colour);
    QRectF fittedRect(int control, qreal dpr) const;
    // Every logical pixel that the control's picture touches on the device.
    QRect drawnArea(int control) const;
    bool isOpaque(int control) const;
    // An opaque cover lying over all of its face: the face needs no drawing.
    bool isHiddenByItsCover(int face, qreal dpr) const;
    void track(QPointF point);
    void leave();
    QRectF boxAt(Position position) const;

    const Board &m_board;
    Pictures &m_pictures;
    qreal m_scale = 1.0;
    Numbered<Shown, Board::kLastCover> m_shown;
    int m_hovered = kNone;
    int m_pressed = kNone;
    // A leave that came while a modal box was open: the pointer had not moved then,
    // and Qt sends none when the box closes. Settled by the window's next movement.
    bool m_leaveOwed = false;
};

} // namespace tovrik
