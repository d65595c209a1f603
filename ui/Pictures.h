// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace tovrik {

// A picture compiled into the program, by its asset name. A picture without any
// transparent pixel comes without an alpha channel, which tells a painter that it
// hides whatever lies under it.
QImage resourcePicture(const QString &name);

// The size of such a picture, read from its header alone.
QSize resourcePictureSize(const QString &name);

} // namespace tovrik
