// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CardCanvas.h"

#include "Colours.h"
#include "PictureFit.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QWindow>

#include <algorithm>

namespace tovrik {

namespace {

// Qt sends a leave of its own while it opens a modal box, before it counts the box
// as modal; the box is visible by then. Neither that nor an open box is a movement
// of the pointer.
bool aModalBoxIsShown()
{
    const QWindowList windows = QGuiApplication::topLevelWindows();
    return std::any_of(windows.cbegin(), windows.cend(),
                       [](const QWindow *window) { return window->isModal() && window->isVisible(); });
}

} // namespace

CardCanvas::CardCanvas(const Board &board, QWidget *parent) : QWidget(parent), m_board(board)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void CardCanvas::setLayoutScale(qreal scale)
{
    if (qFuzzyCompare(scale, m_scale))
        return;
    m_scale = scale;
    for (QPixmap &scaled : m_scaled)
        scaled = {};
    update();
}

void CardCanvas::setPicture(int control, const QImage &picture)
{
    m_pictures.at(control - 1) = picture;
    pictureChanged(control);
}

void CardCanvas::BildEinfaerben(int cover)
{
    fillCover(cover, kHoverOrange);
}

void CardCanvas::BildEinfaerbenGrau(int cover)
{
    fillCover(cover, kRestingGrey);
}

void CardCanvas::fillCover(int cover, const QColor &colour)
{
    if (m_board.control(cover).removed)
        return;
    // The picture takes the cover's size first; the fill covers every pixel of it.
    QImage &picture = m_pictures.at(cover - 1);
    const QSize coverSize(Board::kCardSize, Board::kCardSize);
    if (picture.size() != coverSize)
        picture = QImage(coverSize, QImage::Format_ARGB32_Premultiplied);
    picture.fill(colour);
    pictureChanged(cover);
}

void CardCanvas::pictureChanged(int control)
{
    m_scaled.at(control - 1) = {};
    update(controlRect(control).toAlignedRect());
}

QRectF CardCanvas::controlRect(int control) const
{
    const Position at = m_board.control(control).position;
    return {at.x * m_scale, at.y * m_scale, Board::kCardSize * m_scale, Board::kCardSize * m_scale};
}

int CardCanvas::controlAt(QPointF point) const
{
    // Later controls lie above earlier ones: covers (17-32) over faces (1-16).
    for (int control = Board::kLastCover; control >= 1; --control) {
        const CardControl &card = m_board.control(control);
        const QRectF box = controlRect(control);
        const bool inside = point.x() >= box.left() && point.x() <= box.right()
            && point.y() >= box.top() && point.y() <= box.bottom();
        if (card.visible && card.enabled && inside)
            return control;
    }
    return kNone;
}

void CardCanvas::refresh(const QList<int> &controls)
{
    for (int control : controls)
        update(controlRect(control).toAlignedRect());
}

const QPixmap &CardCanvas::scaledPicture(int control, const QRectF &target, qreal dpr)
{
    QPixmap &scaled = m_scaled.at(control - 1);
    if (scaled.isNull() || scaled.size() != (target.size() * dpr).toSize())
        scaled = scaledForDevice(picture(control), target.size(), dpr);
    return scaled;
}

void CardCanvas::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const qreal dpr = devicePixelRatioF();
    for (int control = 1; control <= Board::kLastCover; ++control) {
        const CardControl &card = m_board.control(control);
        const QRectF box = controlRect(control);
        if (!card.visible || card.removed || !event->rect().intersects(box.toAlignedRect()))
            continue;
        const QRectF target = fittedPictureRect(picture(control).size(), box, dpr);
        if (target.isEmpty())
            continue;
        const QImage &original = picture(control);
        if (qFuzzyCompare(dpr, 1.0) && target.size().toSize() == original.size())
            painter.drawImage(target.topLeft(), original);
        else
            painter.drawPixmap(target.topLeft(), scaledPicture(control, target, dpr));
    }
}

void CardCanvas::track(QPointF point)
{
    const int found = controlAt(point);
    if (found != m_hovered) {
        const int left = m_hovered;
        m_hovered = found;
        if (Board::isCover(left))
            emit coverMouseLeave(left);
    }
    if (Board::isCover(found)) {
        setCursor(Qt::PointingHandCursor);
        emit coverMouseMove(found);
    } else {
        unsetCursor();
    }
}

void CardCanvas::mouseMoveEvent(QMouseEvent *event)
{
    track(event->position());
}

void CardCanvas::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_pressed = controlAt(event->position());
}

void CardCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int pressed = m_pressed;
    m_pressed = kNone;
    if (Board::isCover(pressed) && controlAt(event->position()) == pressed)
        emit coverClicked(pressed);
}

void CardCanvas::leaveEvent(QEvent *)
{
    if (aModalBoxIsShown())
        return;
    const int left = m_hovered;
    m_hovered = kNone;
    unsetCursor();
    if (Board::isCover(left))
        emit coverMouseLeave(left);
}

} // namespace tovrik
