// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SystemCodePage.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace tovrik {

QString decodeSystemCodePage(QByteArrayView bytes)
{
    // Without an ANSI code page, plain text is UTF-8; Qt's decoder puts a
    // replacement character for every malformed sequence.
    return QStringDecoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless).decode(bytes);
}

QByteArray encodeSystemCodePage(QStringView text)
{
    return QStringEncoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless).encode(text);
}

// Without an ANSI code page, plain text is UTF-8, which needs no mark.
bool plainTextIsWrittenWithUtf8Mark()
{
    return false;
}

} // namespace tovrik
