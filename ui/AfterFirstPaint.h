// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <functional>

class QWidget;

namespace tovrik {

// Long enough for the first frame to reach the screen and the window to settle.
inline constexpr std::chrono::milliseconds kAfterFirstPaint{250};

// Runs work once, kAfterFirstPaint after the widget was first painted: for what
// the first frame does not show, so that it does not hold that frame back.
void runAfterFirstPaint(QWidget &widget, std::function<void()> work);

} // namespace tovrik
