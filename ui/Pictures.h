// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QString>

namespace tovrik {

class CardCanvas;

// A picture compiled into the program, by its asset name.
QImage resourcePicture(const QString &name);

// The faces' animals and the grey covers, as the window shows them at start.
void setDesignPictures(CardCanvas &canvas);

} // namespace tovrik
