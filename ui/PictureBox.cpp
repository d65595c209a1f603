// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PictureBox.h"

#include "Pictures.h"

#include <QPainter>

namespace tovrik {

// Shows one picture out of a shared store, which is held by reference and so must outlive the
// widget. Each paint works out afresh which rendering suits the screen's pixel ratio times the
// layout scale, fits it into the box and lets the store draw it.
PictureBox::PictureBox(Pictures &pictures, const QString &picture, QWidget *parent)
    : QWidget(parent), m_pictures(pictures), m_picture(picture)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void PictureBox::setLayoutScale(qreal scale)
{
    m_layoutScale = scale;
    update();
}

QString PictureBox::pictureDrawn() const
{
    return m_pictures.variantFor(m_picture, devicePixelRatioF() * m_layoutScale);
}

QRectF PictureBox::drawnRect() const
{
    // The box's offset in the window decides the device-pixel grid.
    const QRectF box(QPointF(mapTo(window(), QPoint(0, 0))), QSizeF(size()));
    // Fitted in window coordinates, then shifted back, because the painter's origin is the box's
    // own corner.
    return fittedPictureRect(m_pictures.logicalSize(pictureDrawn()), box, devicePixelRatioF())
        .translated(-box.topLeft());
}

void PictureBox::paintEvent(QPaintEvent *)
{
    const QRectF target = drawnRect();
    if (target.isEmpty())
        return;
    QPainter painter(this);
    m_pictures.draw(painter, pictureDrawn(), target, devicePixelRatioF());
}

} // namespace tovrik
