// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ProcessLauncher.h"

#include <spawn.h>
#include <unistd.h>

namespace tovrik {

// Started by the path's own bytes (QProcess would take a decoded name), with no
// shell in between, so nothing in the path is ever taken as a command. The new
// process leads a session of its own, as a program started from the desktop does,
// and outlives this one.
bool ProcessLauncher::startDetached(const NativePath &program)
{
    posix_spawnattr_t attributes;
    if (::posix_spawnattr_init(&attributes) != 0)
        return false;
    ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    char *const arguments[] = {const_cast<char *>(program.c_str()), nullptr};
    pid_t child = 0;
    const int failure = ::posix_spawn(&child, program.c_str(), nullptr, &attributes, arguments, environ);
    ::posix_spawnattr_destroy(&attributes);
    return failure == 0;
}

} // namespace tovrik
