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

// A path in Qt's spelling (a test's folder, a QDir) as the system spells it.
NativePath toNativePath(const QString &path);

// The path for the player to read, in Qt's spelling; what the locale cannot decode
// shows as a stand-in character.
QString shownPath(const NativePath &path);

} // namespace tovrik
