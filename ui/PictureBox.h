// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QWidget>

namespace tovrik {

class Pictures;

// A picture of the program's, by its asset name, fitted into its box; takes no
// mouse input and no focus.
class PictureBox final : public QWidget {
    Q_OBJECT

public:
    PictureBox(Pictures &pictures, const QString &picture, QWidget *parent = nullptr);

    // How much the design's layout is scaled on this window: with the screen's own
    // scale it decides which of the picture's renderings serves.
    void setLayoutScale(qreal scale);
    // The asset drawn on this screen, and where in the box.
    QString pictureDrawn() const;
    QRectF drawnRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Pictures &m_pictures;
    QString m_picture;
    qreal m_layoutScale = 1.0;
};

} // namespace tovrik
