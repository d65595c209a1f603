// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace tovrik {

// A picture fitted into its box; takes no mouse input and no focus.
class PictureBox final : public QWidget {
public:
    PictureBox(const QImage &picture, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QImage m_picture;
    QPixmap m_scaled;
};

} // namespace tovrik
