// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Restart.h"

#include "Errors.h"

#include <QDir>

namespace tovrik {

// Turns a false from the launcher into an ELaunchError that shows the path in the system's own
// separators; on success it returns without ending the running program.
void restartProgram(Launcher &launcher, const NativePath &executable)
{
    if (!launcher.startDetached(executable)) {
        raise<ELaunchError>(QStringLiteral("Das Programm \"%1\" konnte nicht neu gestartet werden")
                                .arg(QDir::toNativeSeparators(shownPath(executable))));
    }
}

} // namespace tovrik
