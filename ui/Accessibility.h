// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace tovrik {

// The interfaces screen readers find in the window; installed before it is shown.
// The card canvas becomes a group of sixteen buttons, the cards in reading order
// (row by row, left to right), each named by its number and what it shows
// ("Karte 6, verdeckt", "Karte 6, Fuchs", "Karte 6, gefunden") and pressed as a
// left click on it would press it. The difficulty slider tells its value by the
// difficulty's name, the logo is an image. Qt makes an interface only when asked.
// What a reader hears as things change is ReaderNews's.
void installAccessibleInterfaces();

} // namespace tovrik
