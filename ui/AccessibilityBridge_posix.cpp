// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AccessibilityBridge.h"

namespace tovrik {

// AT-SPI's Value interface carries a number; Qt 6.4 offers no text attribute beside it.
bool bridgeCarriesValueText()
{
    return false;
}

// Orca speaks the notification that Qt's AT-SPI bridge shows in the status bar.
void tellSystemReaders(QWidget *, const QString &) {}

} // namespace tovrik
