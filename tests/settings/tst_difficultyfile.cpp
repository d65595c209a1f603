// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The difficulty file beside the executable: reading the delay and the slider,
// writing the slider's choice back, and the messages of a file that fails.
#include "DifficultyFile.h"
#include "Errors.h"
#include "FileFixture.h"
#include "LineBuffer.h"
#include "RaisedError.h"
#include "SystemFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

using namespace std::chrono_literals;
using namespace tovrik;
using test::errorFrom;
using test::FileFixture;
using test::readBytes;
using test::writeBytes;

// Test tables carry their values through Qt's metatypes, and several tables below have a
// test::Cause column that QFETCH reads back. The macro has to stand outside every namespace, so
// the type is written with its full name.
Q_DECLARE_METATYPE(tovrik::test::Cause)

namespace {

// Messages show paths with the platform's separators: backslashes on Windows, unchanged elsewhere.
// Expected texts go through the same conversion, so one test serves both.
QString nativePath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// The difficulty file beside an executable in the folder, in Qt's spelling.
QString difficultyFileIn(const QString &folder)
{
    // The path comes from the program's own difficultyFilePath, so a test that writes its bytes
    // here and then reads them works on the file name the game itself uses.
    return shownPath(difficultyFilePath(toNativePath(folder)));
}

// The system's words as the messages end with them: no line break, blank or full stop.
QString shownCause(test::Cause cause)
{
    // Trimming comes first because a system text may end in a line break, which the loop below
    // does not remove: "No such file. \r\n" becomes "No such file." here and "No such file" after
    // the loop.
    QString text = test::systemCause(cause).trimmed();
    // Stops and blanks are taken off in any mixture, so a text ending in ". ." also loses its
    // whole tail. An empty text ends the loop at once.
    while (text.endsWith(u'.') || text.endsWith(u' '))
        text.chop(1);
    return text;
}

} // namespace

// Checks reading and saving of the difficulty against real files. Each function ending in _data
// fills a table, and the slot of the same name runs once per row. The class has no fields, and
// tests that touch the disk make their own folder or fixture, so a row can be run alone. Reading
// fills a LineBuffer that saving then takes its encoding from; failures come back through
// errorFrom and are compared by kind and full text.
class DifficultyFileTest : public QObject {
    Q_OBJECT

private slots:
    void theFileLiesBesideTheExecutable_data();
    void theFileLiesBesideTheExecutable();
    void readsTheDelayAndSliderFromTheFirstLine_data();
    void readsTheDelayAndSliderFromTheFirstLine();
    void refusesAFileWithTheExactMessage_data();
    void refusesAFileWithTheExactMessage();
    void aFileThatCannotBeOpenedNamesItsPathAndCause_data();
    void aFileThatCannotBeOpenedNamesItsPathAndCause();
    void whatHoldsNoStoredBytesIsNeitherWaitedOnNorRead_data();
    void whatHoldsNoStoredBytesIsNeitherWaitedOnNorRead();
    void writesTheSliderTextInTheEncodingOfTheLastRead_data();
    void writesTheSliderTextInTheEncodingOfTheLastRead();
    void aFailedWriteKeepsTheOldFileAndLeavesNoTrace_data();
    void aFailedWriteKeepsTheOldFileAndLeavesNoTrace();
    void aNewGameWaitsOnNobodyToReadTheFile_data();
    void aNewGameWaitsOnNobodyToReadTheFile();
    void aFolderNameTheSystemCannotDecodeStillNamesTheFile();
};

void DifficultyFileTest::theFileLiesBesideTheExecutable_data()
{
    QTest::addColumn<QString>("executableDir");
    QTest::addColumn<QString>("path");

    QTest::newRow("directory without separator") << "/opt/tovrik" << "/opt/tovrik/difficulty.txt";
    // Plain joining would give "/opt/tovrik//difficulty.txt" here; the expected path has a single
    // separator for both spellings.
    QTest::newRow("directory ending in a separator") << "/opt/tovrik/" << "/opt/tovrik/difficulty.txt";
}

void DifficultyFileTest::theFileLiesBesideTheExecutable()
{
    // The path names the file directly, however the directory was spelled.
    QFETCH(QString, executableDir);
    QFETCH(QString, path);

    QCOMPARE(difficultyFileIn(executableDir), path);
}

void DifficultyFileTest::readsTheDelayAndSliderFromTheFirstLine_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("revealDelay");
    QTest::addColumn<int>("slider"); // 0: the slider is left alone

    QTest::newRow("5000 is Leicht") << QByteArray("5000") << 5000 << 1;
    QTest::newRow("2500 is Mittel") << QByteArray("2500") << 2500 << 2;
    QTest::newRow("1000 is Schwer") << QByteArray("1000") << 1000 << 3;
    QTest::newRow("a break after 5000") << QByteArray("5000\r\n") << 5000 << 1;
    QTest::newRow("a break after 2500") << QByteArray("2500\r\n") << 2500 << 2;
    QTest::newRow("further lines after 1000") << QByteArray("1000\r\nabc\r\n5000") << 1000 << 3;
    // Just 5000, 2500 and 1000 have a slider position. Another valid delay is still played, but
    // reports no level.
    QTest::newRow("300 leaves the slider alone") << QByteArray("300") << 300 << 0;
    // Hexadecimal: 9 * 256 + 12 * 16 + 4 = 2500. The level follows from the value, not from the
    // spelling, so the slider still goes to 2.
    QTest::newRow("$9C4") << QByteArray("$9C4") << 2500 << 2;
    QTest::newRow("0x9C4") << QByteArray("0x9C4") << 2500 << 2;
    QTest::newRow("+2500") << QByteArray("+2500") << 2500 << 2;
    // A leading zero does not mean octal, which would give 1344.
    QTest::newRow("02500") << QByteArray("02500") << 2500 << 2;
    QTest::newRow("a blank before 2500") << QByteArray(" 2500") << 2500 << 2;
    // The length 5 is needed because a literal without it would end at the NUL. The literal is
    // split so that the zeros after the NUL do not become part of the escape. The NUL counts for
    // nothing, which leaves 2500.
    QTest::newRow("NUL inside the number") << QByteArray("25\0" "00", 5) << 2500 << 2;
    QTest::newRow("the shortest delay") << QByteArray("1") << 1 << 0;
    // The largest signed 32-bit value; one more is refused in the table of bad files.
    QTest::newRow("the longest delay") << QByteArray("2147483647") << 2147483647 << 0;
    // The 9 shows whether the break counts: if the line ran on, the text would no longer be the
    // number 2500.
    QTest::newRow("CR alone ends the line") << QByteArray("2500\r9") << 2500 << 2;
    QTest::newRow("LF alone ends the line") << QByteArray("2500\n9") << 2500 << 2;
    QTest::newRow("UTF-8 with mark") << QByteArray::fromHex("EFBBBF32353030") << 2500 << 2;
    // After the mark FF FE each character has its low byte first: 31 00 is "1", 30 00 is "0", and
    // 0D 00 0A 00 is the line break.
    QTest::newRow("UTF-16 LE with mark") << QByteArray::fromHex("FFFE310030003000300000000D000A00")
                                         << 1000 << 3;
    QTest::newRow("UTF-16 BE with mark") << QByteArray::fromHex("FEFF0035003000300030000D000A") << 5000
                                         << 1;
}

void DifficultyFileTest::readsTheDelayAndSliderFromTheFirstLine()
{
    // Each start takes its whole difficulty from this one line.
    QFETCH(QByteArray, bytes);
    QFETCH(int, revealDelay);
    QFETCH(int, slider);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = difficultyFileIn(dir.path());
    QVERIFY(writeBytes(path, bytes));

    LineBuffer lineBuffer;
    const Difficulty difficulty = SchwierigkeitLesen(toNativePath(path), lineBuffer);
    QCOMPARE(difficulty.revealDelay, std::chrono::milliseconds(revealDelay));
    // The table's 0 stands for an empty optional, so a row such as 300 fails if the read reports
    // any level.
    QCOMPARE(difficulty.level, slider == 0 ? std::nullopt : std::optional<int>(slider));
}

// The kind tells how far the read got: EStringListError when there is no first line, EConvertError
// when that line is not a number, ERangeError when the number is not a delay from 1 upwards.
void DifficultyFileTest::refusesAFileWithTheExactMessage_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");

    const QString noLine =
        QStringLiteral("Listenindex außerhalb des gültigen Bereichs (0). TMemoLines ist leer");
    const auto notInteger = [](const QString &line) {
        return QStringLiteral("'%1' ist kein gültiger Integerwert").arg(line);
    };
    const auto badDelay = [](const QString &value) {
        return QStringLiteral("Die Aufdeckzeit %1 ms in difficulty.txt ist ungültig; "
                              "erlaubt sind 1 bis 2147483647 ms")
            .arg(value);
    };

    // A blank is accepted before the number but not after it. The message quotes the line as it
    // stands, with the blank.
    QTest::newRow("a blank after 2500") << QByteArray("2500 ") << "EConvertError" << notInteger("2500 ");
    QTest::newRow("2500.0") << QByteArray("2500.0") << "EConvertError" << notInteger("2500.0");
    // Of the white space before a number, a blank is skipped and a tab is not.
    QTest::newRow("a tab before 2500") << QByteArray("\t2500") << "EConvertError" << notInteger("\t2500");
    QTest::newRow("abc") << QByteArray("abc\r\n2500") << "EConvertError" << notInteger("abc");
    // The file has a first line, but it is empty, so the conversion fails and the message shows
    // two quotes with nothing between. A file of zero bytes has no line and gets the other
    // message.
    QTest::newRow("an empty first line") << QByteArray("\r\n2500") << "EConvertError" << notInteger("");
    // 2 to the power of 31 does not fit a signed 32-bit integer, so it already fails as a number
    // and does not reach the range check.
    QTest::newRow("beyond the signed range") << QByteArray("2147483648") << "EConvertError"
                                             << notInteger("2147483648");
    // One mark is taken off as the encoding. The second decodes to U+FEFF, stays in the text and
    // spoils the number.
    QTest::newRow("a mark after the mark") << QByteArray::fromHex("EFBBBFEFBBBF32353030") << "EConvertError"
                                           << notInteger(QStringLiteral("\uFEFF2500"));
    QTest::newRow("zero") << QByteArray("0") << "ERangeError" << badDelay("0");
    QTest::newRow("minus one") << QByteArray("-1") << "ERangeError" << badDelay("-1");
    QTest::newRow("the smallest integer") << QByteArray("-2147483648") << "ERangeError"
                                          << badDelay("-2147483648");
    // Eight hexadecimal digits fill all 32 bits and are read as a signed value, so this converts
    // to -1 and fails on the range. The message shows the value, not the text of the file.
    QTest::newRow("FFFFFFFF reads as -1") << QByteArray("$FFFFFFFF") << "ERangeError" << badDelay("-1");
    QTest::newRow("zero bytes") << QByteArray() << "EStringListError" << noLine;
    QTest::newRow("only a UTF-8 mark") << QByteArray::fromHex("EFBBBF") << "EStringListError" << noLine;
    QTest::newRow("only a UTF-16 BE mark") << QByteArray::fromHex("FEFF") << "EStringListError" << noLine;
    // NULs count for nothing, so three of them leave no line at all, not an empty one.
    QTest::newRow("only NULs") << QByteArray(3, '\0') << "EStringListError" << noLine;
}

void DifficultyFileTest::refusesAFileWithTheExactMessage()
{
    // A bad file stops the start, and the player reads this message to mend it.
    QFETCH(QByteArray, bytes);
    QFETCH(QString, kind);
    QFETCH(QString, message);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = difficultyFileIn(dir.path());
    QVERIFY(writeBytes(path, bytes));

    LineBuffer lineBuffer;
    const std::optional<AppError> error = errorFrom([&] { SchwierigkeitLesen(toNativePath(path), lineBuffer); });
    // A failed check returns from the test, so the lines below may use the optional without asking
    // again.
    QVERIFY2(error, "the file was accepted");
    QCOMPARE(error->kind(), kind);
    QCOMPARE(error->message(), message);
    // The address differs from build to build, so the test can ask no more than that there is one.
    QVERIFY(error->codeAddress() != nullptr);
}

void DifficultyFileTest::aFileThatCannotBeOpenedNamesItsPathAndCause_data()
{
    QTest::addColumn<FileFixture>("fixture");
    QTest::addColumn<test::Cause>("cause");

    QTest::newRow("missing") << FileFixture::Missing << test::Cause::Missing;
    QTest::newRow("a directory in its place") << FileFixture::FolderInPlace << test::Cause::IsAFolder;
    QTest::newRow("not readable for the user") << FileFixture::Unreadable << test::Cause::AccessDenied;
    QTest::newRow("held open by another program") << FileFixture::HeldExclusive << test::Cause::HeldByAnother;
    QTest::newRow("held open for writing by another program, others may read")
        << FileFixture::HeldForWriting << test::Cause::HeldByAnother;
}

void DifficultyFileTest::aFileThatCannotBeOpenedNamesItsPathAndCause()
{
    // Without a readable file the game cannot start; the player must learn which file
    // and why, in the system's own words.
    QFETCH(FileFixture, fixture);
    QFETCH(test::Cause, cause);

    const test::MadeFile file(fixture, "2500");
    // A fixture that this system or user cannot have gives its reason and the row is skipped; one
    // that should have worked but did not fails the row at the next check.
    if (file.unavailable())
        QSKIP(file.unavailable());
    QVERIFY2(file.isMade(), "the fixture could not be made");

    LineBuffer lineBuffer;
    // The buffer starts with a line in it, so that the last check proves a failed read empties it;
    // a fresh buffer would pass either way.
    lineBuffer.append(QStringLiteral("left over"));
    // A doubled separator, as the executable's directory may end in one.
    const QString spelledPath = file.folder() + QStringLiteral("//difficulty.txt");
    const std::optional<AppError> error = errorFrom([&] { SchwierigkeitLesen(toNativePath(spelledPath), lineBuffer); });
    QVERIFY2(error, "the file was read");
    QCOMPARE(error->kind(), QStringLiteral("EFOpenError"));
    // The message has the tidy path from the fixture, not the spelling with two separators that
    // was passed in.
    QCOMPARE(error->message(),
             QStringLiteral("Datei %1 kann nicht geöffnet werden. %2").arg(nativePath(file.path()), shownCause(cause)));
    QVERIFY(lineBuffer.lines().isEmpty());
}

void DifficultyFileTest::whatHoldsNoStoredBytesIsNeitherWaitedOnNorRead_data()
{
    QTest::addColumn<FileFixture>("fixture");
    QTest::addColumn<QString>("cause");
    const QString notAFile = QStringLiteral("Das ist keine reguläre Datei, sondern ein Gerät oder eine Pipe");
    QTest::newRow("a pipe nobody writes") << FileFixture::Fifo << notAFile;
    QTest::newRow("a link to /dev/zero") << FileFixture::LinkToZero << notAFile;
    QTest::newRow("a link to /dev/urandom") << FileFixture::LinkToRandom << notAFile;
    // The system itself refuses to open a socket, so this row expects the system's words instead
    // of the game's own sentence.
    QTest::newRow("a socket") << FileFixture::Socket << shownCause(test::Cause::NobodyReads);
    QTest::newRow("a device by its own name") << FileFixture::Device << notAFile;
}

void DifficultyFileTest::whatHoldsNoStoredBytesIsNeitherWaitedOnNorRead()
{
    // Opening a pipe waited for a writer for good; an endless device was read until
    // memory ran out.
    QFETCH(FileFixture, fixture);
    QFETCH(QString, cause);
    const test::MadeFile file(fixture, {});
    if (file.unavailable())
        QSKIP(file.unavailable());
    QVERIFY2(file.isMade(), "the fixture could not be made");
    const QString &path = file.path();

    LineBuffer lineBuffer;
    const std::optional<AppError> error = errorFrom([&] { SchwierigkeitLesen(toNativePath(path), lineBuffer); });
    QVERIFY2(error, "the file was read");
    QCOMPARE(error->kind(), QStringLiteral("EFOpenError"));
    // absoluteFilePath does not follow links, so for a link the message must name the link in the
    // game's folder and not the device behind it.
    QCOMPARE(error->message(), QStringLiteral("Datei %1 kann nicht geöffnet werden. %2")
                                   .arg(nativePath(QDir::cleanPath(QFileInfo(path).absoluteFilePath())), cause));
    QVERIFY(lineBuffer.lines().isEmpty());
}

void DifficultyFileTest::writesTheSliderTextInTheEncodingOfTheLastRead_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<int>("slider");
    QTest::addColumn<QByteArray>("after");

    // Written as bytes to show that a file without a mark gets none when it is saved.
    QTest::newRow("no mark, Mittel") << QByteArray("5000") << 2 << QByteArray::fromHex("32353030");
    // 300 has no slider position, so saving position 1 replaces it with 5000 and the hand-set
    // delay is gone.
    QTest::newRow("after 300 an untouched slider writes 5000")
        << QByteArray("300") << 1 << QByteArray("5000");
    QTest::newRow("further lines are dropped") << QByteArray("2500\r\nabc\r\n") << 3 << QByteArray("1000");
    QTest::newRow("UTF-8 mark") << QByteArray::fromHex("EFBBBF32353030") << 3
                                << QByteArray::fromHex("EFBBBF31303030");
    QTest::newRow("UTF-16 LE mark") << QByteArray::fromHex("FFFE3200350030003000") << 1
                                    << QByteArray::fromHex("FFFE3500300030003000");
    QTest::newRow("UTF-16 BE mark") << QByteArray::fromHex("FEFF0031003000300030") << 2
                                    << QByteArray::fromHex("FEFF0032003500300030");
}

void DifficultyFileTest::writesTheSliderTextInTheEncodingOfTheLastRead()
{
    // The next start must read back exactly the chosen difficulty from the file it was given.
    QFETCH(QByteArray, before);
    QFETCH(int, slider);
    QFETCH(QByteArray, after);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = difficultyFileIn(dir.path());
    QVERIFY(writeBytes(path, before));

    LineBuffer lineBuffer;
    // The read must come before the save: it leaves the file's encoding in the buffer, and the
    // save writes with that encoding.
    SchwierigkeitLesen(toNativePath(path), lineBuffer);
    SchwierigkeitSpeichern(slider, lineBuffer, toNativePath(path));
    QCOMPARE(readBytes(path), after);
    // Hidden entries are listed too, so a temporary file left beside the new one would be seen
    // whatever its name.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("difficulty.txt")});

    LineBuffer nextStart;
    // A second, empty buffer plays the part of the next start, so nothing remembered from the
    // first read can help.
    QCOMPARE(SchwierigkeitLesen(toNativePath(path), nextStart).level, std::optional<int>(slider));
}

void DifficultyFileTest::aFailedWriteKeepsTheOldFileAndLeavesNoTrace_data()
{
    QTest::addColumn<FileFixture>("fixture");
    QTest::addColumn<test::Cause>("cause");

    QTest::newRow("file marked read-only") << FileFixture::ReadOnly << test::Cause::AccessDenied;
    QTest::newRow("directory missing") << FileFixture::MissingFolder << test::Cause::FolderMissing;
    QTest::newRow("a directory in the file's place") << FileFixture::FolderInPlace << test::Cause::IsAFolder;
    QTest::newRow("held open by another program") << FileFixture::HeldExclusive << test::Cause::HeldByAnother;
    QTest::newRow("held open for writing by another program, others may read")
        << FileFixture::HeldForWriting << test::Cause::HeldByAnother;
}

void DifficultyFileTest::aFailedWriteKeepsTheOldFileAndLeavesNoTrace()
{
    // A new game that cannot save goes on with the old file intact, never a
    // half-written one, and says why in the system's own words.
    QFETCH(FileFixture, fixture);
    QFETCH(test::Cause, cause);

    // "2500" in UTF-16 LE with its mark.
    const QByteArray old = QByteArray::fromHex("FFFE3200350030003000");
    test::MadeFile file(fixture, old);
    if (file.unavailable())
        QSKIP(file.unavailable());
    QVERIFY2(file.isMade(), "the fixture could not be made");

    LineBuffer lineBuffer;
    // The buffer is loaded from the bytes directly because some fixtures offer no file that could
    // be read first.
    lineBuffer.load(old);
    const std::optional<AppError> error =
        errorFrom([&] { SchwierigkeitSpeichern(3, lineBuffer, toNativePath(file.path())); });
    // The fixture lets go before the checks, so that its own hold on the file does not disturb the
    // comparison of the folder at the end.
    file.release();
    QVERIFY2(error, "the file was written");
    QCOMPARE(error->kind(), QStringLiteral("EFCreateError"));
    // This message puts the path in quotes; the one for a failed read does not.
    QCOMPARE(error->message(), QStringLiteral("Datei \"%1\" kann nicht erstellt werden. %2")
                                   .arg(nativePath(file.path()), shownCause(cause)));
    // Comparing the whole folder catches a changed old file as well as a temporary file left
    // behind.
    QCOMPARE(test::contentsOf(file.folder()), file.contentsBefore());
}

void DifficultyFileTest::aNewGameWaitsOnNobodyToReadTheFile_data()
{
    QTest::addColumn<FileFixture>("fixture");
    QTest::newRow("a pipe") << FileFixture::Fifo;
    QTest::newRow("a socket") << FileFixture::Socket;
}

void DifficultyFileTest::aNewGameWaitsOnNobodyToReadTheFile()
{
    // Opening a pipe for writing waited for a reader, and the window froze.
    QFETCH(FileFixture, fixture);
    const test::MadeFile file(fixture, {});
    if (file.unavailable())
        QSKIP(file.unavailable());
    QVERIFY2(file.isMade(), "the fixture could not be made");
    const QString &path = file.path();
    // On Unix, pipes and sockets are listed only with QDir::System. The entries "." and ".." are
    // in both lists and cancel out.
    const QStringList entriesBefore = QDir(file.folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);

    LineBuffer lineBuffer;
    const std::optional<AppError> error = errorFrom([&] { SchwierigkeitSpeichern(2, lineBuffer, toNativePath(path)); });
    QVERIFY2(error, "the file was written");
    QCOMPARE(error->kind(), QStringLiteral("EFCreateError"));
    QCOMPARE(error->message(), QStringLiteral("Datei \"%1\" kann nicht erstellt werden. %2")
                                   .arg(nativePath(path), shownCause(test::Cause::NobodyReads)));
    QCOMPARE(QDir(file.folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System), entriesBefore);
    // The list compares names alone and would not notice an ordinary file put in the pipe's place
    // under the same name.
    QVERIFY(!QFileInfo(path).isFile());
}

void DifficultyFileTest::aFolderNameTheSystemCannotDecodeStillNamesTheFile()
{
    // A game unpacked from an old archive may lie in a folder named in Latin-1: its
    // file is read and written by the folder's own bytes, and only the message
    // shows a stand-in for the byte it cannot show.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const NativePath folder = test::makeUndecodableFolder(dir.path());
    if (folder.empty())
        QSKIP("paths are UTF-16 on this system, and every name decodes");
    // The path stays a NativePath throughout: a detour through QString would replace the byte that
    // cannot be decoded, and the result would name another folder.
    const NativePath file = difficultyFilePath(folder);
    // The stream is a temporary, closed at the end of this statement, so the bytes are in the file
    // before the read below.
    std::ofstream(file, std::ios::binary) << "2500";

    LineBuffer lineBuffer;
    QCOMPARE(SchwierigkeitLesen(file, lineBuffer).revealDelay, std::chrono::milliseconds(2500));
    SchwierigkeitSpeichern(3, lineBuffer, file);
    std::ifstream written(file, std::ios::binary);
    QCOMPARE(std::string(std::istreambuf_iterator<char>(written), {}), std::string("1000"));

    // With the file gone the next read must fail, which brings up the message with the folder's
    // name.
    std::filesystem::remove(file);
    const std::optional<AppError> error = errorFrom([&] { SchwierigkeitLesen(file, lineBuffer); });
    QVERIFY2(error, "a missing file was read");
    // U+FFFD is the replacement character that stands in the shown path for the undecodable byte.
    const QString shown = nativePath(dir.path() + QStringLiteral("/M\uFFFDller/difficulty.txt"));
    // Only the beginning up to the path and a few words is compared, as the point here is how the
    // folder is shown; the full text is checked in the tests above.
    QVERIFY2(error->message().startsWith(QStringLiteral("Datei %1 kann nicht ge").arg(shown)), qPrintable(error->message()));
}

// No application object is created: these tests need files and strings but no event loop or
// window.
QTEST_APPLESS_MAIN(DifficultyFileTest)
#include "tst_difficultyfile.moc"
