// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PictureBox.h"

#include "PictureFit.h"

#include <QPainter>

namespace tovrik {

PictureBox::PictureBox(const QImage &picture, QWidget *parent) : QWidget(parent), m_picture(picture)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void PictureBox::resizeEvent(QResizeEvent *)
{
    m_scaled = {};
}

void PictureBox::paintEvent(QPaintEvent *)
{
    const qreal dpr = devicePixelRatioF();
    // The box's offset in the window decides the device-pixel grid.
    const QRectF box(QPointF(mapTo(window(), QPoint(0, 0))), QSizeF(size()));
    const QRectF target = fittedPictureRect(m_picture.size(), box, dpr).translated(-box.topLeft());
    if (target.isEmpty())
        return;
    if (m_scaled.size() != (target.size() * dpr).toSize())
        m_scaled = scaledForDevice(m_picture, target.size(), dpr);
    QPainter(this).drawPixmap(target.topLeft(), m_scaled);
}

} // namespace tovrik
