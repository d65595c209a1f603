// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <filesystem>

namespace tovrik {

// A path as the system spells it: its own bytes on POSIX, UTF-16 on Windows. Files
// are opened and programs started by it, so a folder whose name the locale cannot
// decode (Latin-1 bytes from an old archive) still names them; a path is decoded
// only to be shown.
using NativePath = std::filesystem::path;

// The running executable's own path as the system reports it.
NativePath runningExecutable();

// Where the running executable lies, asked anew each time: a folder renamed or
// moved during play is followed. Tests hand in a place of their own.
class ExecutableLocation {
public:
    virtual ~ExecutableLocation() = default;
    virtual NativePath path() const = 0;
};

// The system's answer at each call. Where the system names the executable's file
// deleted (replaced by an update, say), the path it had at start stands in: a new
// file there is the one to start.
class RunningExecutable final : public ExecutableLocation {
public:
    RunningExecutable() : m_atStart(runningExecutable()) {}
    NativePath path() const override;

private:
    NativePath m_atStart;
};

// A path in Qt's spelling (a test's folder, a QDir) as the system spells it.
NativePath toNativePath(const QString &path);

// The path for the player to read, in Qt's spelling; what the locale cannot decode
// shows as a stand-in character.
QString shownPath(const NativePath &path);

} // namespace tovrik
