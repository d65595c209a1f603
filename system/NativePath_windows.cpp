// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "NativePath.h"

#include <QCoreApplication>
#include <QDir>

#include <qt_windows.h>

#include <string>

namespace tovrik {

NativePath runningExecutable()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (length == 0)
            return toNativePath(QCoreApplication::applicationFilePath());
        // A full buffer may have cut the path short.
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(2 * path.size());
    }
}

// Windows keeps a running executable's file in place: it is never reported deleted.
NativePath RunningExecutable::path() const
{
    return runningExecutable();
}

NativePath toNativePath(const QString &path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

QString shownPath(const NativePath &path)
{
    return QDir::fromNativeSeparators(QString::fromStdWString(path.native()));
}

} // namespace tovrik
