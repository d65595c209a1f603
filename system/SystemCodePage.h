// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace tovrik {

// Text without a byte-order mark, decoded as the system decodes its legacy code
// page: a sequence the code page does not define becomes a stand-in character,
// so it can never vanish and join its neighbours.
QString decodeSystemCodePage(QByteArrayView bytes);

// Text for a file without a byte-order mark, in the same code page.
QByteArray encodeSystemCodePage(QStringView text);

// A file without a byte-order mark is text in the system's legacy code page (on
// Windows the ANSI code page, elsewhere UTF-8). Where that code page is UTF-8 on
// Windows, the file is written back with the UTF-8 mark, so that other Windows
// programs do not take it for the old code page.
bool plainTextIsWrittenWithUtf8Mark();

} // namespace tovrik
