// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CardCanvas.h"

#include "AfterFirstPaint.h"
#include "Animals.h"
#include "Colours.h"
#include "Pictures.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QTimer>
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

CardCanvas::CardCanvas(const Board &board, Pictures &pictures, QWidget *parent)
    : QWidget(parent), m_board(board), m_pictures(pictures)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    const QSize card(Board::kCardSize, Board::kCardSize);
    for (int face : Board::faceNumbers())
        m_shown[face] = {facePicture(face), std::nullopt, {}};
    for (int cover : Board::coverNumbers())
        m_shown[cover] = {{}, kUntouchedGrey, card};
    runAfterFirstPaint(*this, [this] { decodeNextWaitingPicture(); });
}

void CardCanvas::setLayoutScale(qreal scale)
{
    if (qFuzzyCompare(scale, m_scale))
        return;
    m_scale = scale;
    update();
}

void CardCanvas::setSolidPicture(int control, QSize size, const QColor &colour)
{
    // A picture of another size was drawn on other pixels, which must go too.
    const QRect before = drawnArea(control);
    m_shown[control] = {{}, colour.toRgb(), size};
    update(before | drawnArea(control));
}

QString CardCanvas::pictureDrawn(int control) const
{
    const QString &picture = m_shown[control].picture;
    return picture.isEmpty() ? picture : m_pictures.variantFor(picture, devicePixelRatioF() * m_scale);
}

bool CardCanvas::isWaiting(int control) const
{
    const QString picture = pictureDrawn(control);
    return !picture.isEmpty() && !m_pictures.isDecoded(picture);
}

bool CardCanvas::decodeNextWaitingPicture()
{
    int waiting = 1;
    while (waiting <= Board::kLastCover && !isWaiting(waiting))
        ++waiting;
    if (waiting > Board::kLastCover)
        return false;
    m_pictures.decoded(pictureDrawn(waiting));
    // The next one in a later turn, so that no input waits for more than one decoding.
    QTimer::singleShot(0, this, [this] { decodeNextWaitingPicture(); });
    return true;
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
    setSolidPicture(cover, QSize(Board::kCardSize, Board::kCardSize), colour);
}

QRectF CardCanvas::controlRect(int control) const
{
    return boxAt(m_board.control(control).position);
}

QRectF CardCanvas::boxAt(Position at) const
{
    // The one place where the layout scale is applied, so drawing and hit testing agree: at scale
    // 1.5 a design position of (100, 40) becomes (150, 60), and the card grows by the same factor.
    return {at.x * m_scale, at.y * m_scale, Board::kCardSize * m_scale, Board::kCardSize * m_scale};
}

int CardCanvas::controlAt(QPointF point) const
{
    // Later controls lie above earlier ones: covers (17-32) over faces (1-16).
    for (int control : Board::controlNumbers().reversed()) {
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
    // Before the window is shown (the deal) nothing is on the screen to repaint, and
    // working out where a picture lies would read its header for nothing.
    if (!isVisible())
        return;
    for (int control : controls)
        update(drawnArea(control));
}

QRect CardCanvas::slotSquare(int slot) const
{
    const QSizeF card(Board::kCardSize, Board::kCardSize);
    return fittedPictureRect(card, boxAt(Board::kSlots[slot]), devicePixelRatioF()).toAlignedRect();
}

void CardCanvas::clickSlot(int slot)
{
    // A press is a click: none reaches a board under a modal box, nor one that was
    // disabled as the window closed.
    if (!isEnabled() || aModalBoxIsShown())
        return;
    const int hit = controlAt(boxAt(Board::kSlots[slot]).center());
    if (Board::isCover(hit))
        emit coverClicked(hit);
}

QRectF CardCanvas::fittedRect(int control, qreal dpr) const
{
    const Shown &shown = m_shown[control];
    const QSizeF size = shown.picture.isEmpty() ? QSizeF(shown.size) : m_pictures.logicalSize(pictureDrawn(control));
    return fittedPictureRect(size, controlRect(control), dpr);
}

QRect CardCanvas::drawnArea(int control) const
{
    // The drawn rectangle starts on the device-pixel grid, which at a fractional scale
    // lies between two logical pixels: the box's own whole pixels may miss a row of it.
    return drawnRect(control).toAlignedRect();
}

bool CardCanvas::isOpaque(int control) const
{
    const Shown &shown = m_shown[control];
    return shown.colour ? shown.colour->alpha() == 255 : m_pictures.isOpaque(pictureDrawn(control));
}

bool CardCanvas::isHiddenByItsCover(int face, qreal dpr) const
{
    // paintEvent() leaves out a face when this holds. As long as an opaque cover spans it,
    // painting does not decode the face, which keeps decoding out of a frame that shows covers
    // alone.
    const int cover = Board::coverOf(face);
    const CardControl &card = m_board.control(cover);
    if (!card.visible || card.removed || !isOpaque(cover))
        return false;
    return fittedRect(cover, dpr).contains(fittedRect(face, dpr));
}

void CardCanvas::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const qreal dpr = devicePixelRatioF();
    for (int control : Board::controlNumbers()) {
        const CardControl &card = m_board.control(control);
        if (!card.visible || card.removed)
            continue;
        const QRectF target = fittedRect(control, dpr);
        if (target.isEmpty() || !event->rect().intersects(target.toAlignedRect()))
            continue;
        if (!Board::isCover(control) && isHiddenByItsCover(control, dpr))
            continue;
        const Shown &shown = m_shown[control];
        if (shown.colour) {
            painter.fillRect(target, *shown.colour);
            continue;
        }
        m_pictures.draw(painter, pictureDrawn(control), target, dpr);
    }
}

void CardCanvas::track(QPointF point)
{
    const int found = controlAt(point);
    if (found != m_hovered) {
        // m_hovered changes before the signal, so a slot that asks hoveredControl() gets the new
        // control. Moving from cover 17 to 18 emits leave for 17, then move for 18; each further
        // movement within 18 emits move again.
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
    // Forgotten before the signal, so a slot that opens a box finds no old press left. Pressing
    // cover 20 and releasing over 21 clicks neither, nor does releasing on 20 once it is hidden or
    // locked.
    const int pressed = m_pressed;
    m_pressed = kNone;
    if (Board::isCover(pressed) && controlAt(event->position()) == pressed)
        emit coverClicked(pressed);
}

void CardCanvas::leaveEvent(QEvent *)
{
    if (aModalBoxIsShown()) {
        QWindow *ownWindow = window()->windowHandle();
        // Until the leave is settled the cover stays hovered. The flag keeps one leave owed
        // however many arrive, and the filter on the window waits for the movement that settles
        // it.
        if (!m_leaveOwed && ownWindow) {
            m_leaveOwed = true;
            ownWindow->installEventFilter(this);
        }
        return;
    }
    leave();
}

void CardCanvas::leave()
{
    // Cleared first, as in track(), so a second leave finds nothing hovered and emits nothing.
    const int left = m_hovered;
    m_hovered = kNone;
    unsetCursor();
    if (Board::isCover(left))
        emit coverMouseLeave(left);
}

bool CardCanvas::eventFilter(QObject *watched, QEvent *event)
{
    // The window sees every movement, also those over the other controls, which
    // the canvas does not. One over the canvas reaches it and is tracked there.
    if (m_leaveOwed && event->type() == QEvent::MouseMove) {
        m_leaveOwed = false;
        watched->removeEventFilter(this);
        // Relative to the window, as childAt() expects. Over bare window childAt() gives null,
        // which counts as having left.
        const QPointF point = static_cast<QMouseEvent *>(event)->scenePosition();
        if (window()->childAt(point.toPoint()) != this)
            leave();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tovrik
