// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>

namespace tovrik {

// The window's background: deep sky blue, #00BFFF.
inline const QColor kBackground{0x00, 0xBF, 0xFF};
// The untouched cover: one plain grey, 216 in each channel. It is painted as that
// colour, which spares decoding and scaling a picture of it before the first frame.
inline const QColor kUntouchedGrey{0xD8, 0xD8, 0xD8};
// A cover under the pointer (orange, #FFA500), and one the pointer left (light
// grey, #D3D3D3, a shade darker than the untouched cover picture).
inline const QColor kHoverOrange{0xFF, 0xA5, 0x00};
inline const QColor kRestingGrey{0xD3, 0xD3, 0xD3};

} // namespace tovrik
