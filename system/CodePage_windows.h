// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArrayView>
#include <QString>

namespace tovrik {

// Text in a Windows code page, decoded by Windows itself, which puts a stand-in
// for a sequence the code page does not define where Qt's decoder drops it.
QString decodeCodePage(unsigned int codePage, QByteArrayView bytes);

} // namespace tovrik
