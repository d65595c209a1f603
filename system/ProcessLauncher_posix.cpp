// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ProcessLauncher.h"

#include <QProcess>

namespace tovrik {

// No shell in between, so nothing in the path is ever taken as a command.
bool ProcessLauncher::startDetached(const QString &program)
{
    return QProcess::startDetached(program, {});
}

} // namespace tovrik
