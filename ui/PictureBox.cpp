// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PictureBox.h"

#include "Pictures.h"

#include <QPainter>

namespace tovrik {

PictureBox::PictureBox(Pictures &pictures, const QString &picture, QWidget *parent)
    : QWidget(parent), m_pictures(pictures), m_picture(picture)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void PictureBox::paintEvent(QPaintEvent *)
{
    const qreal dpr = devicePixelRatioF();
    // The box's offset in the window decides the device-pixel grid.
    const QRectF box(QPointF(mapTo(window(), QPoint(0, 0))), QSizeF(size()));
    const QRectF target = fittedPictureRect(m_pictures.size(m_picture), box, dpr).translated(-box.topLeft());
    if (target.isEmpty())
        return;
    QPainter(this).drawPixmap(target.topLeft(), m_pictures.scaled(m_picture, target.size(), dpr));
}

} // namespace tovrik
