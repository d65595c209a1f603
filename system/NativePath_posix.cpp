// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "NativePath.h"

#include <QCoreApplication>
#include <QFile>

#include <string>
#include <string_view>

#include <sys/stat.h>
#include <unistd.h>

namespace tovrik {

// Qt's own answer decodes the link's bytes, so it comes back empty for a folder
// name the locale cannot decode; the link itself keeps them.
NativePath runningExecutable()
{
    std::string target(256, '\0');
    for (;;) {
        const ssize_t length = ::readlink("/proc/self/exe", target.data(), target.size());
        if (length < 0)
            return toNativePath(QCoreApplication::applicationFilePath());
        if (std::size_t(length) < target.size()) {
            target.resize(std::size_t(length));
            return target;
        }
        target.resize(2 * target.size());
    }
}

// Linux appends " (deleted)" to the link of an executable whose file is gone; a
// file that really bears such a name is still the one running.
NativePath RunningExecutable::path() const
{
    const NativePath now = runningExecutable();
    constexpr std::string_view deleted = " (deleted)";
    if (!now.native().ends_with(deleted))
        return now;
    struct stat running = {};
    struct stat named = {};
    const bool stillThere = ::stat("/proc/self/exe", &running) == 0 && ::stat(now.c_str(), &named) == 0
        && running.st_dev == named.st_dev && running.st_ino == named.st_ino;
    return stillThere ? now : m_atStart;
}

NativePath toNativePath(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}

QString shownPath(const NativePath &path)
{
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
}

} // namespace tovrik
