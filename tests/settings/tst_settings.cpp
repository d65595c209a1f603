// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The difficulty file: its integer text, its lines and encodings, reading, writing
// (atomic where that keeps the file as it was), and the restart.
#include "DifficultyFile.h"
#include "Errors.h"
#include "Fakes.h"
#include "IntegerText.h"
#include "LineBuffer.h"
#include "Restart.h"
#include "SystemCodePage.h"
#include "SystemFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <string>

using namespace std::chrono_literals;
using namespace tovrik;

// Runs the difficulty file through parsing, line splitting, reading and saving, then the program's
// restart, and compares values, bytes and German error messages with the expected ones. Tests that
// need a file make a temporary folder, put a file or an obstacle in it, call SchwierigkeitLesen or
// SchwierigkeitSpeichern with a LineBuffer, and look at the result, the error and the folder. The
// LineBuffer links the two calls: reading fills it, and saving takes the encoding from it, so
// reading or loading comes first where the encoding matters. Rows whose obstacle the system cannot
// provide are skipped.
Q_DECLARE_METATYPE(tovrik::test::Cause)
Q_DECLARE_METATYPE(tovrik::test::NoStoredFile)

namespace {

// Runs the action and hands back the error it raised, if any.
template <class Action>
std::optional<AppError> errorFrom(Action &&action)
{
    // Only AppError is turned into a result. An exception of another type passes through to the
    // caller, so it cannot be mistaken for an expected refusal.
    try {
        action();
    } catch (const AppError &error) {
        // The error is copied into the optional, so it can still be inspected after the handler
        // has ended.
        return error;
    }
    // An empty optional means that the action ran to its end, which is why the tests can write
    // QVERIFY2(error, ...) for "it must have failed".
    return std::nullopt;
}

// Creates the file or empties an existing one, and reports success only if the full number of
// bytes was taken; an error gives -1 and so does not match the size. The file is closed when the
// function returns, so the bytes are in place for the next step of the test.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A file that cannot be opened gives the same empty result as an empty file. Compare with bytes
// that are not empty, or make sure first that the file can be read.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every entry of a directory with its bytes, to see that a failed write changed nothing.
QMap<QString, QByteArray> snapshot(const QString &dirPath)
{
    // The map is keyed by name and sorted, so two snapshots compare equal whatever order the
    // system lists the entries in.
    QMap<QString, QByteArray> entries;
    const QDir dir(dirPath);
    // Hidden and system entries are included because a leftover temporary file could be either,
    // and a plain listing would pass over it.
    const auto filter = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    // A folder is recorded by a marker alone and not entered, so a change inside a subfolder does
    // not show.
    for (const QFileInfo &entry : dir.entryInfoList(filter))
        entries.insert(entry.fileName(), entry.isDir() ? QByteArray("<dir>") : readBytes(entry.filePath()));
    return entries;
}

// Gives text for comparison with messages, with backslashes on Windows and unchanged elsewhere.
// The path type that the program's functions take comes from toNativePath instead.
QString nativePath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// The difficulty file beside an executable in the folder, in Qt's spelling.
QString difficultyFileIn(const QString &folder)
{
    // The path is built by the program's own function and turned back into a QString, so the tests
    // put their files exactly where the program would look for them.
    return shownPath(difficultyFilePath(toNativePath(folder)));
}

// The system's words as the messages end with them: no line break, blank or full stop.
QString shownCause(test::Cause cause)
{
    // Trimming takes off a line break at the end, which would otherwise hide the full stop from
    // the loop below.
    QString text = test::systemCause(cause).trimmed();
    // The loop handles full stops and blanks in any mix: "Access is denied. ." loses three
    // characters in turn. It also ends on an empty text, because endsWith is then false.
    while (text.endsWith(u'.') || text.endsWith(u' '))
        text.chop(1);
    return text;
}

} // namespace

// Qt Test pairs these slots by name: the one ending in _data fills the rows, and its partner runs
// once per row, so the two must be renamed together. The class has no fields, so nothing passes
// from one test to the next.
class SettingsTest : public QObject {
    Q_OBJECT

private slots:
    void readsIntegerTextByTheFileRules_data();
    void readsIntegerTextByTheFileRules();
    void loadsLinesAndEncodingAndSavesThemBack_data();
    void loadsLinesAndEncodingAndSavesThemBack();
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
    void aNewGameKeepsTheFileAsItWas_data();
    void aNewGameKeepsTheFileAsItWas();
    void aNewGameReplacesAnOrdinaryFileWhole();
    void aFailedWriteKeepsTheOldFileAndLeavesNoTrace_data();
    void aFailedWriteKeepsTheOldFileAndLeavesNoTrace();
    void aNewGameWaitsOnNobodyToReadTheFile_data();
    void aNewGameWaitsOnNobodyToReadTheFile();
    void aFolderNameTheSystemCannotDecodeStillNamesTheFile();
    void restartLaunchesExactlyTheGivenExecutable();
    void aFailedRestartIsReported();
};

// The rows follow the order in which a text is read: blanks, one sign, one prefix, digits, and
// then the end of the text. The refused rows break that order at one point or leave a part out.
void SettingsTest::readsIntegerTextByTheFileRules_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("value");

    QTest::newRow("decimal") << "2500" << true << 2500;
    QTest::newRow("zero") << "0" << true << 0;
    QTest::newRow("leading zeros") << "05000" << true << 5000;
    QTest::newRow("plus sign") << "+7" << true << 7;
    QTest::newRow("minus sign") << "-7" << true << -7;
    // Blanks are skipped at the very start and nowhere else; the rows below refuse one after the
    // sign or after the digits, and refuse a tab or a no-break space even at the start.
    QTest::newRow("blanks before the sign") << "  -1" << true << -1;
    QTest::newRow("blank between sign and digits") << "- 1" << false << 0;
    QTest::newRow("two signs") << "+-1" << false << 0;
    QTest::newRow("sign alone") << "-" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("blanks alone") << "   " << false << 0;
    QTest::newRow("tab is not a blank") << "\t1" << false << 0;
    QTest::newRow("no-break space is not a blank") << QStringLiteral("\u00A01") << false << 0;
    QTest::newRow("blank after the digits") << "1 " << false << 0;
    QTest::newRow("line break after the digits") << "1\n" << false << 0;
    QTest::newRow("decimal point") << "1.0" << false << 0;
    // These are the Arabic-Indic digits for 2 and 5. QChar::isDigit accepts them, so the parser
    // has to compare with '0' to '9' itself.
    QTest::newRow("other script's digits") << QStringLiteral("\u0662\u0665") << false << 0;
    QTest::newRow("largest") << "2147483647" << true << 2147483647;
    QTest::newRow("one above the largest") << "2147483648" << false << 0;
    QTest::newRow("smallest") << "-2147483648" << true << std::numeric_limits<int>::min();
    QTest::newRow("one below the smallest") << "-2147483649" << false << 0;
    QTest::newRow("leading zeros do not count against the range") << "000000000002147483647" << true
                                                                  << 2147483647;
    // The sum has to be checked while the digits are read, since a number of this size can wrap
    // around and land back inside the range.
    QTest::newRow("far beyond 64 bits") << "99999999999999999999999" << false << 0;
    QTest::newRow("hex after $") << "$9C4" << true << 2500;
    QTest::newRow("hex after x") << "x9c4" << true << 2500;
    QTest::newRow("hex after X") << "X9C4" << true << 2500;
    QTest::newRow("hex after 0x") << "0x9C4" << true << 2500;
    QTest::newRow("hex after 0X") << "0X9c4" << true << 2500;
    QTest::newRow("$ alone") << "$" << false << 0;
    QTest::newRow("0x alone") << "0x" << false << 0;
    QTest::newRow("x alone") << "x" << false << 0;
    QTest::newRow("blank after the prefix") << "0x 1" << false << 0;
    QTest::newRow("two prefixes") << "0x0x1" << false << 0;
    // A prefix counts only directly after the sign or the blanks. Here the first zero already
    // starts a decimal number, in which x is no digit.
    QTest::newRow("prefix after leading zero") << "00x1" << false << 0;
    QTest::newRow("sign before the prefix") << "-$10" << true << -16;
    QTest::newRow("plus before the prefix") << "+0x10" << true << 16;
    QTest::newRow("sign after the prefix") << "$-10" << false << 0;
    QTest::newRow("hex letter in decimal") << "12A" << false << 0;
    QTest::newRow("letter beyond F in hex") << "$1G" << false << 0;
    QTest::newRow("largest positive pattern") << "$7FFFFFFF" << true << 2147483647;
    // Hex and decimal differ in range: eight hex digits cover the full 32 bits, and those from
    // 80000000 upwards come out negative.
    QTest::newRow("high bit makes the pattern negative") << "$80000000" << true
                                                        << std::numeric_limits<int>::min();
    QTest::newRow("all bits are -1") << "0xFFFFFFFF" << true << -1;
    // The sign works on the number the pattern stands for, so -$FFFFFFFF is -(-1), which is 1.
    QTest::newRow("minus negates the pattern") << "-$FFFFFFFF" << true << 1;
    // Negating -2147483648 has no result within 32 bits, so the same number is expected back.
    // Doing the negation in unsigned arithmetic gives this without signed overflow.
    QTest::newRow("minus on the smallest pattern wraps") << "-$80000000" << true
                                                        << std::numeric_limits<int>::min();
    QTest::newRow("minus 0x on the smallest pattern wraps") << "-0x80000000" << true
                                                           << std::numeric_limits<int>::min();
    // Nine digits need more than 32 bits, while the next row has eleven digits and passes, because
    // its eight leading zeros are not counted.
    QTest::newRow("nine significant hex digits") << "$100000000" << false << 0;
    QTest::newRow("leading hex zeros are not significant") << "0x000000009C4" << true << 2500;
}

void SettingsTest::readsIntegerTextByTheFileRules()
{
    // The file is read by these rules alone; each edge is a start that works or stops.
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, value);

    const std::optional<std::int32_t> parsed = parseInteger(text);
    // This comparison guards the dereference below: on a mismatch QCOMPARE returns from the test,
    // so an empty optional is not read.
    QCOMPARE(parsed.has_value(), valid);
    if (valid)
        QCOMPARE(*parsed, value);
}

void SettingsTest::loadsLinesAndEncodingAndSavesThemBack_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<TextEncoding>("encoding");
    QTest::addColumn<QByteArray>("savedAgain");

    // A reader that knew only LF would see two lines here, "a\r" and "b\rc" joined with what
    // follows differently, so the row pins all three breaks at once.
    QTest::newRow("CR LF, CR and LF each end a line")
        << QByteArray("a\r\nb\rc\nd") << QStringList{"a", "b", "c", "d"} << TextEncoding::Plain
        << QByteArray("a\r\nb\r\nc\r\nd");
    QTest::newRow("a break at the end opens no further line")
        << QByteArray("a\r\n") << QStringList{"a"} << TextEncoding::Plain << QByteArray("a");
    QTest::newRow("CR CR LF is two breaks") << QByteArray("a\r\r\nb") << QStringList{"a", "", "b"}
                                            << TextEncoding::Plain << QByteArray("a\r\n\r\nb");
    // CR and LF form one break only in that order. Turned round they are two, with an empty line
    // between them.
    QTest::newRow("LF CR is two breaks") << QByteArray("a\n\rb") << QStringList{"a", "", "b"}
                                         << TextEncoding::Plain << QByteArray("a\r\n\r\nb");
    // A break closes a line, so a file with just one break has one empty line, while a file
    // without bytes has none. Both save as no bytes.
    QTest::newRow("a lone break is one empty line")
        << QByteArray("\n") << QStringList{""} << TextEncoding::Plain << QByteArray();
    QTest::newRow("no bytes, no line") << QByteArray() << QStringList{} << TextEncoding::Plain
                                       << QByteArray();
    // The NUL between CR and LF has to go before splitting, or the two would count as separate
    // breaks and add an empty line. The explicit length keeps the literal from ending at its first
    // NUL.
    QTest::newRow("NULs go before the lines are split")
        << QByteArray("\0a\r\0\nb", 6) << QStringList{"a", "b"} << TextEncoding::Plain
        << QByteArray("a\r\nb");
    // The bytes of this letter differ between systems, so the helper supplies them. The text
    // expected is the same everywhere, and only the bytes saved depend on whether plain text gets
    // a UTF-8 mark.
    const QByteArray umlaut = test::umlautInSystemCodePage();
    QTest::newRow("no mark reads the system's code page")
        << umlaut << QStringList{QStringLiteral("\u00E4")} << TextEncoding::Plain
        << (plainTextIsWrittenWithUtf8Mark() ? QByteArray::fromHex("EFBBBF") + umlaut : umlaut);
    QTest::newRow("UTF-8 mark") << QByteArray::fromHex("EFBBBFC3A4") << QStringList{QStringLiteral("\u00E4")}
                                << TextEncoding::Utf8 << QByteArray::fromHex("EFBBBFC3A4");
    // Only the first mark names the encoding. The second stays in the line as U+FEFF, which is why
    // it is written out again behind the new mark.
    QTest::newRow("a second mark is text")
        << QByteArray::fromHex("EFBBBFEFBBBF31") << QStringList{QStringLiteral("\uFEFF1")}
        << TextEncoding::Utf8 << QByteArray::fromHex("EFBBBFEFBBBF31");
    QTest::newRow("UTF-16 LE mark") << QByteArray::fromHex("FFFE61000A006200") << QStringList{"a", "b"}
                                    << TextEncoding::Utf16LE
                                    << QByteArray::fromHex("FFFE61000D000A006200");
    // The byte order has to hold for the breaks as well: the CR LF written is 000D000A here and
    // 0D000A00 in the row above.
    QTest::newRow("UTF-16 BE mark") << QByteArray::fromHex("FEFF0061000A0062") << QStringList{"a", "b"}
                                    << TextEncoding::Utf16BE
                                    << QByteArray::fromHex("FEFF0061000D000A0062");
    QTest::newRow("a mark alone") << QByteArray::fromHex("FFFE") << QStringList{}
                                  << TextEncoding::Utf16LE << QByteArray::fromHex("FFFE");
}

void SettingsTest::loadsLinesAndEncodingAndSavesThemBack()
{
    // The buffer is the file's only view: its lines decide the delay, its encoding the next write.
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QFETCH(TextEncoding, encoding);
    QFETCH(QByteArray, savedAgain);

    LineBuffer lineBuffer;
    // Something must be in the buffer beforehand, or a load that merely appended would pass
    // unnoticed.
    lineBuffer.append(QStringLiteral("left over"));
    lineBuffer.load(bytes);
    QCOMPARE(lineBuffer.lines(), lines);
    QCOMPARE(lineBuffer.encoding(), encoding);
    // Saving is compared last and without touching the lines, so the differences from the loaded
    // bytes come from the buffer alone: breaks become CR LF, a final break goes, and NULs are
    // gone.
    QCOMPARE(lineBuffer.save(), savedAgain);
}

void SettingsTest::theFileLiesBesideTheExecutable_data()
{
    QTest::addColumn<QString>("executableDir");
    QTest::addColumn<QString>("path");

    QTest::newRow("directory without separator") << "/opt/tovrik" << "/opt/tovrik/difficulty.txt";
    // Both spellings must give the same path, so a separator is added only where one is missing;
    // adding it blindly would give "/opt/tovrik//difficulty.txt".
    QTest::newRow("directory ending in a separator") << "/opt/tovrik/" << "/opt/tovrik/difficulty.txt";
}

void SettingsTest::theFileLiesBesideTheExecutable()
{
    // The path names the file directly, however the directory was spelled.
    QFETCH(QString, executableDir);
    QFETCH(QString, path);

    QCOMPARE(difficultyFileIn(executableDir), path);
}

void SettingsTest::readsTheDelayAndSliderFromTheFirstLine_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("revealDelay");
    QTest::addColumn<int>("slider"); // 0: the slider is left alone

    // Three delays have a slider position: 5000 is 1, 2500 is 2 and 1000 is 3. The larger the
    // position, the shorter the delay.
    QTest::newRow("5000 is Leicht") << QByteArray("5000") << 5000 << 1;
    QTest::newRow("2500 is Mittel") << QByteArray("2500") << 2500 << 2;
    QTest::newRow("1000 is Schwer") << QByteArray("1000") << 1000 << 3;
    QTest::newRow("a break after 5000") << QByteArray("5000\r\n") << 5000 << 1;
    QTest::newRow("a break after 2500") << QByteArray("2500\r\n") << 2500 << 2;
    QTest::newRow("further lines after 1000") << QByteArray("1000\r\nabc\r\n5000") << 1000 << 3;
    // A delay without a position is still a valid file; the delay is used, and no level is
    // reported.
    QTest::newRow("300 leaves the slider alone") << QByteArray("300") << 300 << 0;
    QTest::newRow("$9C4") << QByteArray("$9C4") << 2500 << 2;
    QTest::newRow("0x9C4") << QByteArray("0x9C4") << 2500 << 2;
    QTest::newRow("+2500") << QByteArray("+2500") << 2500 << 2;
    QTest::newRow("02500") << QByteArray("02500") << 2500 << 2;
    QTest::newRow("a blank before 2500") << QByteArray(" 2500") << 2500 << 2;
    // The literal is split because "\000" would be read as a single octal escape and swallow both
    // zeros. With the length 5 the bytes are 2, 5, NUL, 0, 0, and dropping the NUL leaves 2500.
    QTest::newRow("NUL inside the number") << QByteArray("25\0" "00", 5) << 2500 << 2;
    QTest::newRow("the shortest delay") << QByteArray("1") << 1 << 0;
    QTest::newRow("the longest delay") << QByteArray("2147483647") << 2147483647 << 0;
    // If CR alone did not end the line, the first line would be "2500\r9", which is not a number,
    // and the start would fail.
    QTest::newRow("CR alone ends the line") << QByteArray("2500\r9") << 2500 << 2;
    QTest::newRow("LF alone ends the line") << QByteArray("2500\n9") << 2500 << 2;
    QTest::newRow("UTF-8 with mark") << QByteArray::fromHex("EFBBBF32353030") << 2500 << 2;
    // The bytes after the mark FFFE are 3100 3000 3000 3000, which is "1000", followed by CR LF.
    QTest::newRow("UTF-16 LE with mark") << QByteArray::fromHex("FFFE310030003000300000000D000A00")
                                         << 1000 << 3;
    QTest::newRow("UTF-16 BE with mark") << QByteArray::fromHex("FEFF0035003000300030000D000A") << 5000
                                         << 1;
}

void SettingsTest::readsTheDelayAndSliderFromTheFirstLine()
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
    // The file goes through the same path as at a start: bytes to lines, first line to number,
    // number to delay and level.
    const Difficulty difficulty = SchwierigkeitLesen(toNativePath(path), lineBuffer);
    QCOMPARE(difficulty.revealDelay, std::chrono::milliseconds(revealDelay));
    // The table's 0 has to be turned into an empty optional, since the reader reports "no
    // position" as a missing level and not as a number.
    QCOMPARE(difficulty.level, slider == 0 ? std::nullopt : std::optional<int>(slider));
}

void SettingsTest::refusesAFileWithTheExactMessage_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");

    // The message names index 0 because reading takes the first line, and a buffer without lines
    // has none to give.
    const QString noLine =
        QStringLiteral("Listenindex außerhalb des gültigen Bereichs (0). TMemoLines ist leer");
    // The line is put between the quotes as it was read, so a blank, a tab or a mark that caused
    // the refusal stays in the message.
    const auto notInteger = [](const QString &line) {
        return QStringLiteral("'%1' ist kein gültiger Integerwert").arg(line);
    };
    // This takes the number after parsing, not the text in the file, so $FFFFFFFF is reported as
    // -1.
    const auto badDelay = [](const QString &value) {
        return QStringLiteral("Die Aufdeckzeit %1 ms in difficulty.txt ist ungültig; "
                              "erlaubt sind 1 bis 2147483647 ms")
            .arg(value);
    };

    QTest::newRow("a blank after 2500") << QByteArray("2500 ") << "EConvertError" << notInteger("2500 ");
    QTest::newRow("2500.0") << QByteArray("2500.0") << "EConvertError" << notInteger("2500.0");
    QTest::newRow("a tab before 2500") << QByteArray("\t2500") << "EConvertError" << notInteger("\t2500");
    QTest::newRow("abc") << QByteArray("abc\r\n2500") << "EConvertError" << notInteger("abc");
    // An empty first line is a line, so it fails as a number. A file without bytes has no line at
    // all and fails one step earlier, with another kind of error.
    QTest::newRow("an empty first line") << QByteArray("\r\n2500") << "EConvertError" << notInteger("");
    // One above the largest delay does not get as far as the range check: it does not fit 32 bits
    // and so is refused as text. The range errors below therefore concern values under 1.
    QTest::newRow("beyond the signed range") << QByteArray("2147483648") << "EConvertError"
                                             << notInteger("2147483648");
    // The first mark is taken away, the second belongs to the text, and U+FEFF before the digits
    // is not a blank that may be skipped.
    QTest::newRow("a mark after the mark") << QByteArray::fromHex("EFBBBFEFBBBF32353030") << "EConvertError"
                                           << notInteger(QStringLiteral("\uFEFF2500"));
    QTest::newRow("zero") << QByteArray("0") << "ERangeError" << badDelay("0");
    QTest::newRow("minus one") << QByteArray("-1") << "ERangeError" << badDelay("-1");
    QTest::newRow("the smallest integer") << QByteArray("-2147483648") << "ERangeError"
                                          << badDelay("-2147483648");
    QTest::newRow("FFFFFFFF reads as -1") << QByteArray("$FFFFFFFF") << "ERangeError" << badDelay("-1");
    QTest::newRow("zero bytes") << QByteArray() << "EStringListError" << noLine;
    QTest::newRow("only a UTF-8 mark") << QByteArray::fromHex("EFBBBF") << "EStringListError" << noLine;
    QTest::newRow("only a UTF-16 BE mark") << QByteArray::fromHex("FEFF") << "EStringListError" << noLine;
    // The NULs are removed before splitting, so three of them leave the same as an empty file: no
    // line.
    QTest::newRow("only NULs") << QByteArray(3, '\0') << "EStringListError" << noLine;
}

void SettingsTest::refusesAFileWithTheExactMessage()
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
    // The result is thrown away on purpose, because only the error matters here.
    const std::optional<AppError> error = errorFrom([&] { SchwierigkeitLesen(toNativePath(path), lineBuffer); });
    QVERIFY2(error, "the file was accepted");
    QCOMPARE(error->kind(), kind);
    QCOMPARE(error->message(), message);
    // The address changes with each build, so the test asks only that the error carries one.
    QVERIFY(error->codeAddress() != nullptr);
}

void SettingsTest::aFileThatCannotBeOpenedNamesItsPathAndCause_data()
{
    QTest::addColumn<QString>("fixture");
    // The row names the cause, not its words, because the words come from the system and differ
    // with platform and language. shownCause fetches them when the message is compared.
    QTest::addColumn<test::Cause>("cause");

    QTest::newRow("missing") << "missing" << test::Cause::Missing;
    QTest::newRow("a directory in its place") << "directory" << test::Cause::IsAFolder;
    QTest::newRow("not readable for the user") << "unreadable" << test::Cause::AccessDenied;
    QTest::newRow("held open by another program") << "held" << test::Cause::HeldByAnother;
    QTest::newRow("held open for writing by another program, others may read")
        << "held for writing" << test::Cause::HeldByAnother;
}

void SettingsTest::aFileThatCannotBeOpenedNamesItsPathAndCause()
{
    // Without a readable file the game cannot start; the player must learn which file
    // and why, in the system's own words.
    QFETCH(QString, fixture);
    QFETCH(test::Cause, cause);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.path() + QStringLiteral("/difficulty.txt");
    if (fixture == u"directory")
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("difficulty.txt")));
    // Leaving the owner only the right to write makes the file exist but refuse reading, which
    // must be told apart from a missing file.
    if (fixture == u"unreadable") {
        QVERIFY(writeBytes(path, "2500"));
        QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
        // Permission bits do not stop root, and some systems do not keep a read bit, so the test
        // looks at the effect before relying on it.
        if (QFileInfo(path).isReadable())
            QSKIP("this user reads every file (root, or a system without read permissions)");
    }
    // Matches both "held" and "held for writing"; the exact text picks the kind of hold further
    // down.
    const bool held = fixture.startsWith(u"held");
    if (held)
        QVERIFY(writeBytes(path, "2500"));
    // The object has to live until the end of the test, so that the file is still held while it is
    // being read. Rows without a holder pass an empty path.
    test::HeldByAnotherProgram hold(held ? path : QString(),
                                    fixture == u"held" ? test::HoldKind::Exclusive
                                                       : test::HoldKind::WritingAllowingReaders);
    if (held && !hold.isHeld())
        QSKIP("this system lets no program lock others out of a file");

    LineBuffer lineBuffer;
    lineBuffer.append(QStringLiteral("left over"));
    // A doubled separator, as the executable's directory may end in one.
    const QString spelledPath = dir.path() + QStringLiteral("//difficulty.txt");
    // The file is opened through the spelling with two separators, yet the message below is
    // expected with one, so the path must be tidied before it is shown.
    const std::optional<AppError> error = errorFrom([&] { SchwierigkeitLesen(toNativePath(spelledPath), lineBuffer); });
    QVERIFY2(error, "the file was read");
    QCOMPARE(error->kind(), QStringLiteral("EFOpenError"));
    QCOMPARE(error->message(),
             QStringLiteral("Datei %1 kann nicht geöffnet werden. %2").arg(nativePath(path), shownCause(cause)));
    // A failed read must also clear what an earlier one left, or the old line would pass for the
    // content of this file.
    QVERIFY(lineBuffer.lines().isEmpty());
}

void SettingsTest::whatHoldsNoStoredBytesIsNeitherWaitedOnNorRead_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<test::NoStoredFile>("kind");
    QTest::addColumn<QString>("cause");
    // This sentence is the program's own, since opening a pipe or a device does not in itself make
    // the system report an error it could quote.
    const QString notAFile = QStringLiteral("Das ist keine reguläre Datei, sondern ein Gerät oder eine Pipe");
    QTest::newRow("a pipe nobody writes") << "in place" << test::NoStoredFile::Fifo << notAFile;
    QTest::newRow("a link to /dev/zero") << "in place" << test::NoStoredFile::LinkToZero << notAFile;
    QTest::newRow("a link to /dev/urandom") << "in place" << test::NoStoredFile::LinkToRandom << notAFile;
    // A socket differs from the other rows: the words expected are the system's, not the program's
    // sentence.
    QTest::newRow("a socket") << "in place" << test::NoStoredFile::Socket << shownCause(test::Cause::NobodyReads);
    // The kind is filler here. The device fixture takes its path from aDevice and does not use
    // this column.
    QTest::newRow("a device by its own name") << "device" << test::NoStoredFile::Fifo << notAFile;
}

void SettingsTest::whatHoldsNoStoredBytesIsNeitherWaitedOnNorRead()
{
    // Opening a pipe waited for a writer for good; an endless device was read until
    // memory ran out.
    QFETCH(QString, fixture);
    QFETCH(test::NoStoredFile, kind);
    QFETCH(QString, cause);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString path = difficultyFileIn(dir.path());
    if (fixture == u"device")
        path = test::aDevice();
    else if (!test::makeNoStoredFile(path, kind))
        QSKIP("this system makes no such thing at a file's name");

    LineBuffer lineBuffer;
    // If the reader did wait or read without end, the test would hang at this call instead of
    // failing a comparison. A run that stands still here points at the way the file is opened.
    const std::optional<AppError> error = errorFrom([&] { SchwierigkeitLesen(toNativePath(path), lineBuffer); });
    QVERIFY2(error, "the file was read");
    QCOMPARE(error->kind(), QStringLiteral("EFOpenError"));
    // The path is made absolute and tidied, but a link is not followed, so the message names the
    // link in the folder and not the device behind it.
    QCOMPARE(error->message(), QStringLiteral("Datei %1 kann nicht geöffnet werden. %2")
                                   .arg(nativePath(QDir::cleanPath(QFileInfo(path).absoluteFilePath())), cause));
    QVERIFY(lineBuffer.lines().isEmpty());
}

void SettingsTest::writesTheSliderTextInTheEncodingOfTheLastRead_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<int>("slider");
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("no mark, Mittel") << QByteArray("5000") << 2 << QByteArray::fromHex("32353030");
    // 300 has no slider position, so reading it leaves the slider where it stands. Position 1 is
    // saved here as 5000, and the old delay of 300 is lost.
    QTest::newRow("after 300 an untouched slider writes 5000")
        << QByteArray("300") << 1 << QByteArray("5000");
    // Saving replaces the whole content with the one number and no line break after it, although
    // the buffer still holds the further lines from reading.
    QTest::newRow("further lines are dropped") << QByteArray("2500\r\nabc\r\n") << 3 << QByteArray("1000");
    // The bytes are the mark EFBBBF followed by 31303030, which is "1000".
    QTest::newRow("UTF-8 mark") << QByteArray::fromHex("EFBBBF32353030") << 3
                                << QByteArray::fromHex("EFBBBF31303030");
    QTest::newRow("UTF-16 LE mark") << QByteArray::fromHex("FFFE3200350030003000") << 1
                                    << QByteArray::fromHex("FFFE3500300030003000");
    // The mark FEFF stays, and 0032 0035 0030 0030 is "2500" with the high byte first.
    QTest::newRow("UTF-16 BE mark") << QByteArray::fromHex("FEFF0031003000300030") << 2
                                    << QByteArray::fromHex("FEFF0032003500300030");
}

void SettingsTest::writesTheSliderTextInTheEncodingOfTheLastRead()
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
    // Reading has to come first, because the encoding for the write below is taken from this
    // buffer. A fresh buffer would not know about the mark.
    SchwierigkeitLesen(toNativePath(path), lineBuffer);
    SchwierigkeitSpeichern(slider, lineBuffer, toNativePath(path));
    QCOMPARE(readBytes(path), after);
    // The folder must hold this one file and nothing else, hidden entries included, so a temporary
    // file used for the write may not stay behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("difficulty.txt")});

    // A new buffer stands for the next process, which knows nothing but the file. With the old
    // one, the level could come from what was still in memory.
    LineBuffer nextStart;
    QCOMPARE(SchwierigkeitLesen(toNativePath(path), nextStart).level, std::optional<int>(slider));
}

void SettingsTest::aNewGameKeepsTheFileAsItWas_data()
{
    QTest::addColumn<QString>("fixture");

    // Each row gives the file a property that a new file put in its place would lose or change, or
    // a folder in which no new file can be made.
    QTest::newRow("its permissions") << "permissions";
    QTest::newRow("a second name of it") << "hard link";
    QTest::newRow("a file of another user") << "owner";
    QTest::newRow("a hidden file") << "hidden";
    QTest::newRow("an access list that lets another user write it") << "access list";
    QTest::newRow("an extended attribute") << "extended attribute";
    QTest::newRow("a writable file in a folder its user may not write") << "locked folder";
}

void SettingsTest::aNewGameKeepsTheFileAsItWas()
{
    // Writing the file must not fail where writing it in place works, nor change who
    // owns it, who may read it, or which file it is.
    QFETCH(QString, fixture);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = difficultyFileIn(dir.path());
    const QString secondName = dir.filePath(QStringLiteral("second name.txt"));
    QVERIFY(writeBytes(path, "5000"));
    // A newly created file gets the default permissions, so this mix of rights survives only if
    // the writer carries it over or writes into the old file.
    if (fixture == u"permissions")
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
    if (fixture == u"hard link")
        QVERIFY(test::makeHardLink(path, secondName));
    // The fixture is tested first, so the helper runs only in its own row and the other rows are
    // not skipped when it fails.
    if (fixture == u"owner" && !test::giveToAnotherUser(path))
        QSKIP("only root may give a file to another user, on a system that has owners");
    if (fixture == u"hidden" && !test::markHidden(path))
        QSKIP("this system has no hidden attribute");
    if (fixture == u"access list" && !test::grantAnotherUserWriting(path))
        QSKIP("this system or its file system keeps no POSIX access lists");
    if (fixture == u"extended attribute" && !test::attachNote(path))
        QSKIP("this system or its file system keeps no extended attributes");
    // The state is recorded after the fixture has changed the file and before the save, so the
    // comparisons below show what the save alone did.
    const QFile::Permissions permissions = QFileInfo(path).permissions();
    const QByteArray attributes = test::extendedAttributesOf(path);
    const QString owner = test::ownerOf(path);
    const QStringList entries = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    // Locking comes after the setup, which still had to create files in the folder. Being declared
    // after dir, this object is destroyed before it, so the lock's object is gone when the
    // temporary folder is removed.
    test::LockedFolder folder(fixture == u"locked folder" ? dir.path() : QString());
    if (fixture == u"locked folder" && !folder.isLocked())
        QSKIP("this system cannot keep this user from making files in a folder");

    LineBuffer lineBuffer;
    // The buffer is filled from memory instead of from the file, which leaves the file untouched
    // until the save.
    lineBuffer.load("5000");
    const std::optional<AppError> error = errorFrom([&] { SchwierigkeitSpeichern(3, lineBuffer, toNativePath(path)); });
    // The message is chosen with a condition because without an error the optional is empty and
    // must not be dereferenced.
    QVERIFY2(!error, error ? qPrintable(error->message()) : "");
    QCOMPARE(readBytes(path), QByteArray("1000"));
    QCOMPARE(QFileInfo(path).permissions(), permissions);
    QCOMPARE(test::ownerOf(path), owner);
    QCOMPARE(test::extendedAttributesOf(path), attributes);
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), entries);
    if (fixture == u"hard link") {
        // Putting a new file under the first name would leave the second one on the old file with
        // 5000. Equal identities show that both still name one file, so it was written in place.
        QCOMPARE(test::identityOf(secondName), test::identityOf(path));
        QCOMPARE(readBytes(secondName), QByteArray("1000"));
    }
    if (fixture == u"hidden")
        QVERIFY(test::isMarkedHidden(path));
}

void SettingsTest::aNewGameReplacesAnOrdinaryFileWhole()
{
    // Only a new file put in the old one's place keeps an interrupted write from
    // leaving half a file; writing in place is the exception, not the rule.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = difficultyFileIn(dir.path());
    QVERIFY(writeBytes(path, "5000"));
    // The identity tells a file from another one at the same path. It has to be taken before the
    // save, while the old file is still there.
    const QString before = test::identityOf(path);
    // With an empty identity the inequality at the end would prove nothing.
    QVERIFY(!before.isEmpty());

    LineBuffer lineBuffer;
    lineBuffer.load("5000");
    SchwierigkeitSpeichern(3, lineBuffer, toNativePath(path));
    QCOMPARE(readBytes(path), QByteArray("1000"));
    // This is the opposite of the hard link row above: this file has nothing special to keep, so
    // the content must arrive in a new file, and its identity must change.
    QVERIFY2(test::identityOf(path) != before, "the file was written in place");
}

void SettingsTest::aFailedWriteKeepsTheOldFileAndLeavesNoTrace_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<test::Cause>("cause");

    QTest::newRow("file marked read-only") << "read-only file" << test::Cause::AccessDenied;
    // The cause is the missing folder, not a missing file: a file that does not exist yet is no
    // obstacle to writing, but a folder that does not exist is.
    QTest::newRow("directory missing") << "missing directory" << test::Cause::FolderMissing;
    QTest::newRow("a directory in the file's place") << "directory in place" << test::Cause::IsAFolder;
    QTest::newRow("held open by another program") << "held" << test::Cause::HeldByAnother;
    QTest::newRow("held open for writing by another program, others may read")
        << "held for writing" << test::Cause::HeldByAnother;
}

void SettingsTest::aFailedWriteKeepsTheOldFileAndLeavesNoTrace()
{
    // A new game that cannot save goes on with the old file intact, never a
    // half-written one, and says why in the system's own words.
    QFETCH(QString, fixture);
    QFETCH(test::Cause, cause);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString path = difficultyFileIn(dir.path());
    // The mark FFFE followed by "2500". A write that got through would leave 1000 in the same
    // encoding, so the old bytes are easy to tell from new ones.
    const QByteArray old = QByteArray::fromHex("FFFE3200350030003000");
    const bool held = fixture.startsWith(u"held");
    if (fixture == u"read-only file" || held)
        QVERIFY(writeBytes(path, old));
    // The folder "gone" is not created, and the snapshot would also reveal if the save had made
    // it.
    if (fixture == u"missing directory")
        path = dir.filePath(QStringLiteral("gone/difficulty.txt"));
    if (fixture == u"directory in place")
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("difficulty.txt")));
    // On POSIX systems, putting a new file over this one takes rights on the folder, not on the
    // file. A writer that replaces files must therefore look at the file's own permissions to
    // refuse here.
    if (fixture == u"read-only file")
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup
                                                | QFileDevice::ReadOther));
    // Taken before the file is held, because an exclusive hold can keep this process from reading
    // it, and readBytes would then give no bytes.
    const QMap<QString, QByteArray> entriesBefore = snapshot(dir.path());
    test::HeldByAnotherProgram hold(held ? path : QString(),
                                    fixture == u"held" ? test::HoldKind::Exclusive
                                                       : test::HoldKind::WritingAllowingReaders);
    if (held && !hold.isHeld())
        QSKIP("this system lets no program lock others out of a file");

    LineBuffer lineBuffer;
    lineBuffer.load(old);
    const std::optional<AppError> error = errorFrom([&] { SchwierigkeitSpeichern(3, lineBuffer, toNativePath(path)); });
    // The hold must end before the second snapshot, or the held file could read as empty and look
    // changed.
    hold.release();
    QVERIFY2(error, "the file was written");
    QCOMPARE(error->kind(), QStringLiteral("EFCreateError"));
    // The wording differs from the read error: the path stands in quotes, and the kind is
    // EFCreateError, not EFOpenError.
    QCOMPARE(error->message(), QStringLiteral("Datei \"%1\" kann nicht erstellt werden. %2")
                                   .arg(nativePath(path), shownCause(cause)));
    // Names and bytes are compared together, which catches a changed file as well as a temporary
    // one left behind.
    QCOMPARE(snapshot(dir.path()), entriesBefore);
}

void SettingsTest::aNewGameWaitsOnNobodyToReadTheFile_data()
{
    QTest::addColumn<test::NoStoredFile>("kind");
    QTest::newRow("a pipe") << test::NoStoredFile::Fifo;
    QTest::newRow("a socket") << test::NoStoredFile::Socket;
}

void SettingsTest::aNewGameWaitsOnNobodyToReadTheFile()
{
    // Opening a pipe for writing waited for a reader, and the window froze.
    QFETCH(test::NoStoredFile, kind);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = difficultyFileIn(dir.path());
    if (!test::makeNoStoredFile(path, kind))
        QSKIP("this system makes no such thing at a file's name");
    // The system filter is needed, since Qt leaves pipes and sockets out of a listing without it,
    // and the entry under test would be missing from both lists.
    const QStringList entriesBefore = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);

    LineBuffer lineBuffer;
    // A save that waited for a reader would hang at this call, so a test that does not end is the
    // sign of that failure.
    const std::optional<AppError> error = errorFrom([&] { SchwierigkeitSpeichern(2, lineBuffer, toNativePath(path)); });
    QVERIFY2(error, "the file was written");
    QCOMPARE(error->kind(), QStringLiteral("EFCreateError"));
    // Both rows expect the same cause, so the pipe must be opened in a way that reports a missing
    // reader at once.
    QCOMPARE(error->message(), QStringLiteral("Datei \"%1\" kann nicht erstellt werden. %2")
                                   .arg(nativePath(path), shownCause(test::Cause::NobodyReads)));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System), entriesBefore);
    // The listing compares names only, so it would not notice an ordinary file put in place of the
    // pipe or socket under the same name.
    QVERIFY(!QFileInfo(path).isFile());
}

void SettingsTest::aFolderNameTheSystemCannotDecodeStillNamesTheFile()
{
    // A game unpacked from an old archive may lie in a folder named in Latin-1: its
    // file is read and written by the folder's own bytes, and only the message
    // shows a stand-in for the byte it cannot show.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The folder is kept as a NativePath from here on. A trip through QString would replace the
    // undecodable byte, and the path would no longer lead to the folder.
    const NativePath folder = test::makeUndecodableFolder(dir.path());
    if (folder.empty())
        QSKIP("paths are UTF-16 on this system, and every name decodes");
    const NativePath file = difficultyFilePath(folder);
    // The stream is a temporary that is destroyed at the end of this statement, which closes the
    // file and brings the bytes to it before the read below.
    std::ofstream(file, std::ios::binary) << "2500";

    LineBuffer lineBuffer;
    QCOMPARE(SchwierigkeitLesen(file, lineBuffer).revealDelay, std::chrono::milliseconds(2500));
    SchwierigkeitSpeichern(3, lineBuffer, file);
    // Opened by the native path, because readBytes takes a QString, which cannot carry this
    // folder's name.
    std::ifstream written(file, std::ios::binary);
    QCOMPARE(std::string(std::istreambuf_iterator<char>(written), {}), std::string("1000"));

    // With the file gone the next read must fail, which is the way to get a message that contains
    // the path.
    std::filesystem::remove(file);
    const std::optional<AppError> error = errorFrom([&] { SchwierigkeitLesen(file, lineBuffer); });
    QVERIFY2(error, "a missing file was read");
    // U+FFFD takes the place of the one byte that has no character, and the rest of the name stays
    // readable.
    const QString shown = nativePath(dir.path() + QStringLiteral("/M\uFFFDller/difficulty.txt"));
    // Only the beginning is compared, up to the path and the first words after it; the full
    // message is covered by the tests for files that cannot be opened.
    QVERIFY2(error->message().startsWith(QStringLiteral("Datei %1 kann nicht ge").arg(shown)), qPrintable(error->message()));
}

void SettingsTest::restartLaunchesExactlyTheGivenExecutable()
{
    // A new game is a new process of this very program; any other path starts something else.
    test::RecordingLauncher launcher;
    // The blank in the folder name matters: a path handed over as a command line without quoting
    // would be split at it.
    const QString executable = QStringLiteral("/opt/tovrik dir/Tovrik");
    restartProgram(launcher, toNativePath(executable));
    // Comparing the whole list checks the path and also that there was exactly one launch.
    QCOMPARE(launcher.launched, QStringList{executable});
}

void SettingsTest::aFailedRestartIsReported()
{
    // Closing after a launch that failed would end the game with nothing in its place.
    test::RecordingLauncher launcher;
    // The launcher still records the path but reports failure, so the test can see both the
    // attempt and what restartProgram makes of it.
    launcher.succeeds = false;
    const QString executable = QStringLiteral("/opt/tovrik/Tovrik");
    const std::optional<AppError> error = errorFrom([&] { restartProgram(launcher, toNativePath(executable)); });
    QVERIFY2(error, "the failure went unreported");
    QCOMPARE(error->kind(), QStringLiteral("ELaunchError"));
    // Only the path is looked for, so the rest of the wording may change without breaking this
    // test.
    QVERIFY2(error->message().contains(QDir::toNativeSeparators(executable)), qPrintable(error->message()));
    // One entry means one attempt: a failed launch is reported and not tried again.
    QCOMPARE(launcher.launched, QStringList{executable});
}

// Provides a main without an application object, so code under test here must not depend on one or
// on its event loop.
QTEST_APPLESS_MAIN(SettingsTest)
#include "tst_settings.moc"
