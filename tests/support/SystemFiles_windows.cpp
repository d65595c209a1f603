// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "SystemFiles.h"

#include <QDir>

#include <qt_windows.h>

namespace tovrik::test {

QByteArray umlautInSystemCodePage()
{
    const wchar_t umlaut[] = L"\u00E4";
    char bytes[8] = {};
    const int size = WideCharToMultiByte(CP_ACP, 0, umlaut, 1, bytes, sizeof bytes, nullptr, nullptr);
    return QByteArray(bytes, size);
}

ExclusiveHold::ExclusiveHold(const QString &path)
{
    const std::wstring nativePath = QDir::toNativeSeparators(path).toStdWString();
    HANDLE handle = CreateFileW(nativePath.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE)
        m_handle = handle;
}

ExclusiveHold::~ExclusiveHold()
{
    release();
}

void ExclusiveHold::release()
{
    if (m_handle)
        CloseHandle(static_cast<HANDLE>(m_handle));
    m_handle = nullptr;
}

} // namespace tovrik::test
