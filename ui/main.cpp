// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Accessibility.h"
#include "AfterFirstPaint.h"
#include "Deal.h"
#include "Dialogs.h"
#include "Errors.h"
#include "Form1.h"
#include "QtScheduler.h"
#include "Restart.h"
#include "WaylandSession.h"

#include <QApplication>
#include <QIcon>

#include <algorithm>

int main(int argc, char *argv[])
{
    // The game takes no arguments, so Qt's own options (-reverse, -qwindowtitle, ...)
    // must not act either: Qt sees the program's name alone.
    int nameOnly = std::min(argc, 1);
    // On a Wayland session Qt tries Wayland first and, when no compositor answers,
    // takes X11 after two lines of warnings; it is sent to X11 at once instead, and
    // the next game chooses afresh.
    const bool x11Instead = tovrik::waylandSessionWithoutCompositor();
    if (x11Instead)
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication application(nameOnly, argv);
    if (x11Instead)
        qunsetenv("QT_QPA_PLATFORM");
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.tovrik.Tovrik"));
    // Only the task bar shows the icon, so it need not hold back the first frame.
    const auto setProgramIcon = [] {
        QApplication::setWindowIcon(QIcon(QStringLiteral(":/pictures/tovrik-icon.png")));
    };
    const tovrik::RunningExecutable executable;
    const QString shownExecutable = tovrik::shownPath(executable.path());

    tovrik::QtScheduler scheduler;
    tovrik::QtDialogs dialogs(tovrik::applicationTitle(shownExecutable));
    tovrik::ProcessLauncher launcher;
    tovrik::ClockSeededRandom random;
    tovrik::installAccessibleInterfaces();
    try {
        tovrik::TForm1 window({scheduler, dialogs, launcher, random, executable});
        dialogs.setOwner(&window);
        tovrik::runAfterFirstPaint(window, setProgramIcon);
        window.showOnWholeScreen();
        return QApplication::exec();
    } catch (...) {
        // The window was never shown; it is gone with all its timers, and with them
        // whatever memory the failed start had taken.
        setProgramIcon();
        tovrik::QtDialogs::showStartupFailure(tovrik::currentStartupError(), shownExecutable);
        return 1;
    }
}
