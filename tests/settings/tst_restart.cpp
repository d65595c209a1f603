// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The restart: the next instance of this very program, and a launch that fails.
#include "Fakes.h"
#include "RaisedError.h"
#include "Restart.h"

#include <QDir>
#include <QTest>

using namespace tovrik;

class RestartTest : public QObject {
    Q_OBJECT

private slots:
    void restartLaunchesExactlyTheGivenExecutable();
    void aFailedRestartIsReported();
};

void RestartTest::restartLaunchesExactlyTheGivenExecutable()
{
    // A new game is a new process of this very program; any other path starts something else.
    test::RecordingLauncher launcher;
    const QString executable = QStringLiteral("/opt/tovrik dir/Tovrik");
    restartProgram(launcher, toNativePath(executable));
    QCOMPARE(launcher.launched, QStringList{executable});
}

void RestartTest::aFailedRestartIsReported()
{
    // Closing after a launch that failed would end the game with nothing in its place.
    test::RecordingLauncher launcher;
    launcher.succeeds = false;
    const QString executable = QStringLiteral("/opt/tovrik/Tovrik");
    const std::optional<AppError> error = test::errorFrom([&] { restartProgram(launcher, toNativePath(executable)); });
    QVERIFY2(error, "the failure went unreported");
    QCOMPARE(error->kind(), QStringLiteral("ELaunchError"));
    QVERIFY2(error->message().contains(QDir::toNativeSeparators(executable)), qPrintable(error->message()));
    QCOMPARE(launcher.launched, QStringList{executable});
}

QTEST_APPLESS_MAIN(RestartTest)
#include "tst_restart.moc"
