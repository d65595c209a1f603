// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's life: boxes while the timers run, the new game, quitting, input
// left when the window closes, and a start that fails.
#include "WindowFixture.h"

#include "Errors.h"
#include "SystemFiles.h"
#include "TrackBar.h"

#include <QPushButton>
#include <QWindow>

using namespace std::chrono_literals;
using namespace tovrik;
using namespace tovrik::test;

// Lets the enum travel through a test data column, which stores its values as QVariant. The macro
// belongs at global scope, hence the full name.
Q_DECLARE_METATYPE(tovrik::test::NoStoredFile)

class LifeCycleTest : public QObject {
    Q_OBJECT

private slots:
    void timersRunWhileAMessageIsOpen();
    void theCompletionMessageOpensOverTheInformation();
    void aNewGameStoresTheChoiceAndStartsTheProgramAnew();
    void aNewGameFollowsTheFolderMovedDuringPlay();
    void aFailedLaunchIsReportedAndTheGameGoesOn();
    void aFailedWriteIsReportedAndNothingIsLaunched();
    void quittingDuringAPauseStopsEverything();
    void altF4ClosesTheWindow();
    void inputQueuedWhenTheWindowClosesReachesNothing_data();
    void inputQueuedWhenTheWindowClosesReachesNothing();
    void aMissingDifficultyFileStopsTheStart();
    void whatHoldsNoStoredBytesStopsTheStartOrTheNewGameAtOnce_data();
    void whatHoldsNoStoredBytesStopsTheStartOrTheNewGameAtOnce();
};

// Finds a pair and opens the information before the pair is settled. Both the clock and the pair's
// pause have to run on while the message is open.
void LifeCycleTest::timersRunWhileAMessageIsOpen()
{
    Window window;
    window.clickCover(17);
    window.clickCover(25);
    // The hook must be in place before the click, since the message opens and closes within it.
    // Ten virtual seconds pass inside.
    window.dialogs.whileOpen = [&] { window.scheduler.advance(10s); };
    window.clickAt(window.form->Button3().geometry().center());
    QCOMPARE(window.dialogs.messages.size(), 1);
    QVERIFY(window.dialogs.messages.first().endsWith(
        QStringLiteral(" Die Karten permutieren nach jedem Neustart pseudo-zufällig.")));
    QCOMPARE(window.form->game().clock().text(), QStringLiteral("0:10"));
    QCOMPARE(window.form->game().Punktestand(), 1);
}

// Seven pairs are cleared and the last is turned over but not yet settled when the information
// opens, so the game is completed underneath an open message.
void LifeCycleTest::theCompletionMessageOpensOverTheInformation()
{
    Window window;
    // The half second keeps the end of the game away from a full second: 0.5 + 7 x 2 s puts the
    // last pair at 14.5 s, and it is settled between 16 and 17 s, which the clock shows as 0:16.
    window.scheduler.advance(500ms);
    for (int pair = 1; pair <= 7; ++pair) {
        // Pair 1 is covers 17 and 25, pair 7 is covers 23 and 31. That leaves 24 and 32 for the
        // end.
        window.clickCover(16 + pair);
        window.clickCover(24 + pair);
        window.scheduler.advance(2000ms);
    }
    window.clickCover(24);
    window.clickCover(32);
    // Stops short of the pause's end, so the completion falls into the second that passes while
    // the information is open.
    window.scheduler.advance(1500ms);
    window.dialogs.whileOpen = [&] { window.scheduler.advance(1000ms); };
    window.clickAt(window.form->Button3().geometry().center());
    // The information is recorded first and the completion second, because the latter opened while
    // the former was still up.
    QCOMPARE(window.dialogs.messages.size(), 2);
    QCOMPARE(window.dialogs.messages.at(1), QStringLiteral("Sehr gut! Benötigte Zeit: 0:16 Minuten."));
}

// Starts from a stored value that matches no slider position, chooses position 3 and checks all
// that a new game leaves: the stored 1000, one program started from the same folder, a closed
// window and no error.
void LifeCycleTest::aNewGameStoresTheChoiceAndStartsTheProgramAnew()
{
    Window window{"300"};
    QCOMPARE(window.form->TrackBar1().value(), 1); // 300 ms names no difficulty
    window.form->TrackBar1().setValue(3);
    window.clickAt(window.form->Button1().geometry().center());
    QCOMPARE(window.difficultyOnDisk(), QByteArray("1000"));
    QCOMPARE(window.launcher.launched, QStringList{window.dir.filePath("Tovrik")});
    QVERIFY(!window.form->isVisible());
    QVERIFY(window.dialogs.errors.isEmpty());
}

// Presses "Neues Spiel" in the middle of a move. When the launch fails, the card already lifted
// must still count as the first of its pair and the clock must go on.
void LifeCycleTest::aFailedLaunchIsReportedAndTheGameGoesOn()
{
    Window window;
    window.launcher.succeeds = false;
    window.clickCover(17);
    window.clickAt(window.form->Button1().geometry().center());
    QCOMPARE(window.dialogs.errors.size(), 1);
    QVERIFY(window.form->isVisible());
    QVERIFY(window.form->game().Erstegewaehlt());
    window.scheduler.advance(1000ms);
    QCOMPARE(window.form->game().clock().text(), QStringLiteral("0:01"));
}

void LifeCycleTest::aFailedWriteIsReportedAndNothingIsLaunched()
{
    Window window{"2500"};
    // A directory where the file should be: it cannot be replaced, even by root.
    QVERIFY(QFile::remove(window.dir.filePath("difficulty.txt")));
    // The file has to be removed first, as mkdir fails where the name is taken.
    QVERIFY(QDir(window.dir.path()).mkdir("difficulty.txt"));
    window.clickAt(window.form->Button1().geometry().center());
    QCOMPARE(window.dialogs.errors.size(), 1);
    // Only the beginning is compared, because the reason that follows it is left open here. The
    // third argument prints the actual message if the check fails.
    QVERIFY2(window.dialogs.errors.first().startsWith(
        QStringLiteral("Datei \"%1\" kann nicht erstellt werden. ")
            .arg(QDir::toNativeSeparators(window.dir.filePath("difficulty.txt")))),
        qPrintable(window.dialogs.errors.first()));
    // The choice is stored before the program is started, so a failed write must end the new game
    // there: otherwise the new program would start with the old difficulty.
    QVERIFY(window.launcher.launched.isEmpty());
    QVERIFY(window.form->isVisible());
}

// Quits at one second with a matching pair face up and its pause still running. Ten more seconds
// must change neither clock nor score, and the pair must not be taken off the board.
void LifeCycleTest::quittingDuringAPauseStopsEverything()
{
    Window window;
    window.scheduler.advance(1000ms);
    window.clickCover(17);
    window.clickCover(25);
    window.clickAt(window.form->Button2().geometry().center());
    QVERIFY(!window.form->isVisible());
    window.scheduler.advance(10s);
    QCOMPARE(window.form->game().clock().text(), QStringLiteral("0:01"));
    QCOMPARE(window.form->game().Punktestand(), 0);
    QVERIFY(!window.form->game().board().control(17).removed);
}

// The key goes straight to the widget and passes no window manager, so the closing has to come
// from the program itself.
void LifeCycleTest::altF4ClosesTheWindow()
{
    Window window;
    window.form->activateWindow();
    QTest::keyClick(window.form.get(), Qt::Key_F4, Qt::AltModifier);
    QVERIFY(!window.form->isVisible());
    // Closing must also leave no timer scheduled.
    QCOMPARE(window.scheduler.pending(), std::size_t{0});
}

// Moves the difficulty file during play and lets the program's reported location follow. The new
// game must then write and launch in the new folder, which works only if the location is asked for
// again at the click.
void LifeCycleTest::aNewGameFollowsTheFolderMovedDuringPlay()
{
    // The folder of the start was kept, so a renamed one broke "Neues Spiel".
    Window window{"2500"};
    QTemporaryDir moved;
    QVERIFY(QFile::rename(window.dir.filePath("difficulty.txt"), moved.filePath("difficulty.txt")));
    // Stands for the program's folder having been renamed: from here on the executable is reported
    // in the other directory.
    window.executable.at = toNativePath(moved.filePath("Tovrik"));
    window.form->TrackBar1().setValue(3);

    window.clickAt(window.form->Button1().geometry().center());

    QCOMPARE(window.dialogs.errors, QStringList());
    QFile written(moved.filePath("difficulty.txt"));
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), QByteArray("1000"));
    // A file reappearing here would mean that the folder known at the start was still in use.
    QVERIFY(!QFile::exists(window.dir.filePath("difficulty.txt")));
    QCOMPARE(window.launcher.launched, QStringList{moved.filePath("Tovrik")});
}

// The words in both columns are read by the post function in the test. A word it does not know is
// taken as Enter, which is how "Info by Enter" works.
void LifeCycleTest::inputQueuedWhenTheWindowClosesReachesNothing_data()
{
    QTest::addColumn<QString>("closedBy");
    QTest::addColumn<QString>("queued");
    QTest::newRow("a double click on Neues Spiel") << "Neues Spiel" << "Neues Spiel";
    QTest::newRow("Neues Spiel, then Enter on Info") << "Neues Spiel" << "Info by Enter";
    QTest::newRow("Beenden, then Neues Spiel") << "Beenden" << "Neues Spiel";
    QTest::newRow("Beenden, then a cover") << "Beenden" << "cover";
    QTest::newRow("the window manager, then Neues Spiel") << "window manager" << "Neues Spiel";
    QTest::newRow("the window manager, then Enter on Info") << "window manager" << "Info by Enter";
}

// Queues two inputs before either runs, so that the second one meets a window the first has
// closed. Only the first may have any effect.
void LifeCycleTest::inputQueuedWhenTheWindowClosesReachesNothing()
{
    // A double click, or a click while the program is busy, leaves input waiting in
    // the queue when the window closes; Qt still delivers it to the closed window.
    QFETCH(QString, closedBy);
    QFETCH(QString, queued);
    Window window;
    TForm1 &form = *window.form;
    // Position 3 stores 1000 while the file holds 5000, so the file's content tells whether a new
    // game was stored.
    form.TrackBar1().setValue(3);
    form.activateWindow();
    // The queued Enter goes to the focused button, so without this it would not be aimed at
    // "Info".
    form.Button3().setFocus();
    // The handle is taken while the window is open and used for the later input too, which arrives
    // after the closing.
    QWindow *handle = form.windowHandle();
    // Each input runs when the queue reaches it, through the window as the system
    // delivers it.
    const auto queue = [&](auto input) { QMetaObject::invokeMethod(&form, input, Qt::QueuedConnection); };
    const auto post = [&](const QString &input) {
        // The point and the handle are captured by value, because the click runs only after this
        // function has returned.
        const auto click = [&](QPoint point) {
            queue([handle, point] { QTest::mouseClick(handle, Qt::LeftButton, {}, point); });
        };
        if (input == u"Neues Spiel")
            click(form.Button1().geometry().center());
        else if (input == u"Beenden")
            click(form.Button2().geometry().center());
        else if (input == u"cover")
            click(window.centreOf(17));
        else if (input == u"window manager")
            queue([&form] { form.close(); });
        else
            queue([handle] { QTest::keyClick(handle, Qt::Key_Return); });
    };
    // Nothing runs until processEvents, which then takes the two in the order they were posted.
    post(closedBy);
    post(queued);
    QCoreApplication::processEvents();

    QVERIFY(!form.isVisible());
    const bool newGame = closedBy == u"Neues Spiel";
    // The double click presses "Neues Spiel" twice and must still launch only once. The other ways
    // of closing launch nothing, even with "Neues Spiel" queued behind them.
    QCOMPARE(window.launcher.launched.size(), newGame ? 1 : 0);
    QCOMPARE(window.difficultyOnDisk(), newGame ? QByteArray("1000") : QByteArray("5000"));
    QVERIFY(window.dialogs.messages.isEmpty());
    QVERIFY(window.dialogs.errors.isEmpty());
    QVERIFY(form.game().board().control(17).visible);
}

// Builds the form directly in an empty folder, since here the constructor itself has to throw.
void LifeCycleTest::aMissingDifficultyFileStopsTheStart()
{
    QTemporaryDir dir;
    VirtualScheduler scheduler;
    RecordingDialogs dialogs;
    RecordingLauncher launcher;
    ScriptedRandom random;
    const PlacedExecutable executable(toNativePath(dir.filePath("Tovrik")));
    QVERIFY_THROWS_EXCEPTION(EFOpenError, TForm1({scheduler, dialogs, launcher, random, executable}));
    // Nothing of the half-built window is left to fire.
    QCOMPARE(scheduler.pending(), std::size_t{0});
}

// The %1 stays open in each text until the test knows its temporary folder. At the start a pipe or
// a device gets the program's own explanation, while a socket, and a pipe on writing, gets the
// system's cause.
void LifeCycleTest::whatHoldsNoStoredBytesStopsTheStartOrTheNewGameAtOnce_data()
{
    QTest::addColumn<bool>("atStart");
    QTest::addColumn<NoStoredFile>("kind");
    QTest::addColumn<QString>("message");
    const QString cannotOpen = QStringLiteral("Datei %1 kann nicht geöffnet werden. ");
    const QString notAFile = cannotOpen + QStringLiteral("Das ist keine reguläre Datei, sondern ein Gerät oder eine Pipe");
    const QString cannotCreate = QStringLiteral("Datei \"%1\" kann nicht erstellt werden. ");
    QString nobodyReads = systemCause(Cause::NobodyReads);
    // Takes one full stop off the end of the system's text if there is one, as the expected
    // message ends without it.
    nobodyReads.chop(nobodyReads.endsWith(u'.') ? 1 : 0);
    QTest::newRow("start, a pipe") << true << NoStoredFile::Fifo << notAFile;
    QTest::newRow("start, a link to /dev/zero") << true << NoStoredFile::LinkToZero << notAFile;
    QTest::newRow("start, a link to /dev/urandom") << true << NoStoredFile::LinkToRandom << notAFile;
    QTest::newRow("start, a socket") << true << NoStoredFile::Socket << cannotOpen + nobodyReads;
    QTest::newRow("new game, a pipe") << false << NoStoredFile::Fifo << cannotCreate + nobodyReads;
    QTest::newRow("new game, a socket") << false << NoStoredFile::Socket << cannotCreate + nobodyReads;
}

void LifeCycleTest::whatHoldsNoStoredBytesStopsTheStartOrTheNewGameAtOnce()
{
    // A pipe froze the start or the window for good; an endless device was read until
    // memory ran out.
    QFETCH(bool, atStart);
    QFETCH(NoStoredFile, kind);
    QFETCH(QString, message);
    if (atStart) {
        QTemporaryDir dir;
        // The thing must stand at the file's name before the form is built, because the
        // constructor reads it.
        if (!makeNoStoredFile(dir.filePath("difficulty.txt"), kind))
            QSKIP("this system makes no such thing at a file's name");
        VirtualScheduler scheduler;
        RecordingDialogs dialogs;
        RecordingLauncher launcher;
        ScriptedRandom random;
        const PlacedExecutable executable(toNativePath(dir.filePath("Tovrik")));
        // Catching the error here, instead of only expecting its type, allows the whole message to
        // be compared.
        try {
            TForm1({scheduler, dialogs, launcher, random, executable});
            QFAIL("the game started");
        } catch (const EFOpenError &error) {
            QCOMPARE(error.message(), message.arg(QDir::toNativeSeparators(dir.filePath("difficulty.txt"))));
        }
        QCOMPARE(scheduler.pending(), std::size_t{0});
        return;
    }
    // The window starts with an ordinary file, which is swapped for the pipe or socket only
    // afterwards, so the failure comes from the new game and not from the start.
    Window window{"2500"};
    // One card is lifted beforehand to have a move under way that the failed new game could
    // disturb.
    window.clickCover(17);
    QVERIFY(QFile::remove(window.dir.filePath("difficulty.txt")));
    if (!makeNoStoredFile(window.dir.filePath("difficulty.txt"), kind))
        QSKIP("this system makes no such thing at a file's name");
    window.form->TrackBar1().setValue(3);

    window.clickAt(window.form->Button1().geometry().center());

    // Comparing the whole list checks the text and also that the error was reported exactly once.
    QCOMPARE(window.dialogs.errors,
             QStringList{message.arg(QDir::toNativeSeparators(window.dir.filePath("difficulty.txt")))});
    QVERIFY(window.launcher.launched.isEmpty());
    QVERIFY(window.form->isVisible());
    // The game goes on as it was: the lifted card stays lifted, the next one lifts.
    QVERIFY(!window.form->game().board().control(17).visible);
    // A second card lifting shows that the board still takes input and that the first card's move
    // was kept open.
    window.clickCover(18);
    QVERIFY(!window.form->game().board().control(18).visible);
}

QTEST_MAIN(LifeCycleTest)
#include "tst_lifecycle.moc"
