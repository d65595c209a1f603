// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CodePage_windows.h"
#include "SystemCodePage.h"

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

bool plainTextIsWrittenWithUtf8Mark()
{
    return GetACP() == CP_UTF8;
}

} // namespace tovrik
