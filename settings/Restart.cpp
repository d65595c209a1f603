#include "Restart.h"

#include "Errors.h"

#include <QProcess>

namespace tovrik {

bool ProcessLauncher::startDetached(const QString &program)
{
    return QProcess::startDetached(program, {});
}

void restartProgram(Launcher &launcher, const QString &executablePath)
{
    if (!launcher.startDetached(executablePath)) {
        raise<ELaunchError>(
            QStringLiteral("Das Programm \"%1\" konnte nicht neu gestartet werden").arg(executablePath));
    }
}

} // namespace tovrik
