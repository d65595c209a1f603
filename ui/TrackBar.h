// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QSlider>

namespace tovrik {

// The difficulty slider: Left or Up step down, Right or Down step up, Home and End
// jump to the ends; no other key and no page step moves it.
class TrackBar final : public QSlider {
    Q_OBJECT

public:
    explicit TrackBar(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace tovrik
