// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Board.h"
#include "CardPictures.h"

#include <QImage>
#include <QWidget>

namespace tovrik {

// Draws the sixteen faces and sixteen covers of a board from their pictures (held
// by CardPictures) and does their hit testing and hover tracking: the control under the pointer is the
// topmost one that is visible and enabled (covers lie over faces), edges included,
// whatever its picture. Hiding or locking a control sends no pointer event; the
// hovered control changes only at the next movement or when the pointer leaves.
class CardCanvas final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kNone = 0;

    CardCanvas(const Board &board, QWidget *parent = nullptr);

    // Design positions and sizes are multiplied by this when shown.
    void setLayoutScale(qreal scale);

    // The pictures it draws; they change through the setters here, which redraw.
    const CardPictures &pictures() const { return m_pictures; }
    void setPicture(int control, const QImage &picture);
    // A picture of one opaque colour (CardPictures::fill).
    void setSolidPicture(int control, QSize size, const QColor &colour);
    // A picture of the program's resources, by name, decoded when first drawn or
    // asked for, or in the background from a moment after the first paint, one
    // picture per turn of the event loop (CardPictures::setLater).
    void setPictureLater(int control, const QString &resourceName);
    const QImage &decodedPicture(int control) { return m_pictures.decoded(control); }
    // Decodes the first waiting picture; false when none was waiting.
    bool decodeNextWaitingPicture();

    // Paint a cover's whole picture one opaque colour, first giving the picture the
    // cover's size: orange while the pointer is over it, light grey once it left.
    // The emptied picture of a found pair stays empty.
    void BildEinfaerben(int cover);
    void BildEinfaerbenGrau(int cover);

    // The control's box in this widget's coordinates.
    QRectF controlRect(int control) const;
    // The topmost visible, enabled control at a point, or kNone.
    int controlAt(QPointF point) const;
    int hoveredControl() const { return m_hovered; }

    // Redraws the listed controls after the rules changed them.
    void refresh(const QList<int> &controls);

    // The grid as assistive technology reads it: slot k (1-16, row by row, left to
    // right), the face lying there now, and the device pixels a card there is drawn
    // in (in this widget's coordinates).
    const Board &board() const { return m_board; }
    static int slotAt(Position position);
    int faceOnSlot(int slot) const;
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

    void fillCover(int cover, const QColor &colour);
    QRectF fittedRect(int control, qreal dpr) const;
    // An opaque cover lying over all of its face: the face needs no drawing.
    bool isHiddenByItsCover(int face, qreal dpr) const;
    // A control's picture changed: its scaled copy is stale, its square needs a redraw.
    void pictureChanged(int control);
    void track(QPointF point);
    void leave();
    QRectF boxAt(Position position) const;

    const Board &m_board;
    qreal m_scale = 1.0;
    CardPictures m_pictures;
    int m_hovered = kNone;
    int m_pressed = kNone;
    // A leave that came while a modal box was open: the pointer had not moved then,
    // and Qt sends none when the box closes. Settled by the window's next movement.
    bool m_leaveOwed = false;
};

} // namespace tovrik
