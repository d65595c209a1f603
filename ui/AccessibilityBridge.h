// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QString;
class QWidget;

namespace tovrik {

// Whether Qt's accessibility bridge of this platform hands screen readers a value's
// own text: UI Automation's Value pattern does ("Mittel"); Qt 6.4's AT-SPI bridge
// hands them the number alone ("2").
bool bridgeCarriesValueText();

// Hands one sentence of the window's news to the readers that listen through the
// system's own interface, where Qt's bridge has no way to make them speak it: UI
// Automation's notification on Windows. Orca on Linux hears the news from Qt's bridge.
void tellSystemReaders(QWidget *window, const QString &news);

} // namespace tovrik
