// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the window tests look at on the board at design size.

#include <QColor>
#include <QPoint>

namespace tovrik::test {

// The cover picture's own grey, before any hover repainted it.
inline const QColor kCoverGrey{216, 216, 216};

// A point in the 24-pixel gap between the first two columns of the first row.
inline constexpr QPoint kGapBetweenCards{364, 200};

} // namespace tovrik::test
