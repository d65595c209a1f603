// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Deal.h"
#include "Dialogs.h"
#include "Errors.h"
#include "Form1.h"
#include "QtScheduler.h"
#include "Restart.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    application.setWindowIcon(QIcon(QStringLiteral(":/pictures/tovrik-icon.png")));
    const QString executablePath = QCoreApplication::applicationFilePath();

    tovrik::QtScheduler scheduler;
    tovrik::QtDialogs dialogs(tovrik::applicationTitle(executablePath));
    tovrik::ProcessLauncher launcher;
    tovrik::ClockSeededRandom random;
    try {
        tovrik::TForm1 window({scheduler, dialogs, launcher, random, executablePath});
        dialogs.setOwner(&window);
        window.showOnWholeScreen();
        return QApplication::exec();
    } catch (const tovrik::AppError &error) {
        // The window was never shown; it is gone with all its timers.
        tovrik::QtDialogs::showStartupFailure(error, executablePath);
        return 1;
    }
}
