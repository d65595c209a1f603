// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QWidget;

namespace tovrik {

// Shows a window full screen over exactly its screen's device pixels, also where no
// window manager obliges. Qt sizes it from the screen's logical size, rounded to
// whole logical pixels: at 150 % a screen 2560 pixels wide is 1706.67 logical, and
// 1707 × 1.5 makes a window 2561 wide, one column of which shows on the screen beside.
void showOnWholeScreen(QWidget &window);

} // namespace tovrik
