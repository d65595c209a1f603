// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace tovrik {

// Whether Qt's accessibility bridge of this platform hands screen readers a value's
// own text: UI Automation's Value pattern does ("Mittel"); Qt 6.4's AT-SPI bridge
// hands them the number alone ("2").
bool bridgeCarriesValueText();

} // namespace tovrik
