// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AccessibilityBridge.h"

namespace tovrik {

// Qt's UI Automation provider gives the Value pattern the interface's value text.
bool bridgeCarriesValueText()
{
    return true;
}

} // namespace tovrik
