// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CodePage_windows.h"
#include "SystemCodePage.h"

#include <QStringEncoder>

#include <qt_windows.h>

namespace tovrik {

QString decodeCodePage(unsigned int codePage, QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return {};
    const int inputSize = int(bytes.size());
    const int size = MultiByteToWideChar(codePage, 0, bytes.data(), inputSize, nullptr, 0);
    QString text(size, Qt::Uninitialized);
    MultiByteToWideChar(codePage, 0, bytes.data(), inputSize, reinterpret_cast<wchar_t *>(text.data()), size);
    return text;
}

QString decodeSystemCodePage(QByteArrayView bytes)
{
    return decodeCodePage(CP_ACP, bytes);
}

// Qt's encoder for the system's code page is Windows' own conversion to the ANSI
// code page; only its decoder drops what the code page does not define.
QByteArray encodeSystemCodePage(QStringView text)
{
    return QStringEncoder(QStringConverter::System, QStringConverter::Flag::Stateless).encode(text);
}

bool plainTextIsWrittenWithUtf8Mark()
{
    return GetACP() == CP_UTF8;
}

} // namespace tovrik
