// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading and writing a whole file as the system is asked to: the system's own
// words for each failure, and when a file is replaced whole or written in place.
#include "FileFixture.h"
#include "SystemFile.h"
#include "SystemFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

using namespace tovrik;
using namespace tovrik::test;

Q_DECLARE_METATYPE(tovrik::test::Cause)

namespace {

QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// Windows ends its words with a line break; the failure carries them without.
QString causeText(Cause cause)
{
    return systemCause(cause).trimmed();
}

const QString kNotAFile = QStringLiteral("Das ist keine reguläre Datei, sondern ein Gerät oder eine Pipe");

} // namespace

class SystemFileTest : public QObject {
    Q_OBJECT

private slots:
    void aFileThatCannotBeReadGivesTheSystemsOwnWords_data();
    void aFileThatCannotBeReadGivesTheSystemsOwnWords();
    void readsEveryByteAsItIs_data();
    void readsEveryByteAsItIs();
    void aFileThatCannotBeWrittenGivesTheSystemsOwnWordsAndStaysWhole_data();
    void aFileThatCannotBeWrittenGivesTheSystemsOwnWordsAndStaysWhole();
    void writingKeepsTheFileAsItWas_data();
    void writingKeepsTheFileAsItWas();
    void anOrdinaryFileIsReplacedWhole();
    void aNewFileIsMadeAsTheSystemMakesOne();
};

void SystemFileTest::aFileThatCannotBeReadGivesTheSystemsOwnWords_data()
{
    QTest::addColumn<FileFixture>("fixture");
    QTest::addColumn<QString>("failure");

    QTest::newRow("missing") << FileFixture::Missing << causeText(Cause::Missing);
    QTest::newRow("a folder in its place") << FileFixture::FolderInPlace << causeText(Cause::IsAFolder);
    QTest::newRow("not readable for the user") << FileFixture::Unreadable << causeText(Cause::AccessDenied);
    QTest::newRow("held open by another program") << FileFixture::HeldExclusive << causeText(Cause::HeldByAnother);
    QTest::newRow("held open for writing by another program, others may read")
        << FileFixture::HeldForWriting << causeText(Cause::HeldByAnother);
    QTest::newRow("a pipe nobody writes") << FileFixture::Fifo << kNotAFile;
    QTest::newRow("a link to /dev/zero") << FileFixture::LinkToZero << kNotAFile;
    QTest::newRow("a link to /dev/urandom") << FileFixture::LinkToRandom << kNotAFile;
    QTest::newRow("a socket") << FileFixture::Socket << causeText(Cause::NobodyReads);
    QTest::newRow("a device by its own name") << FileFixture::Device << kNotAFile;
}

void SystemFileTest::aFileThatCannotBeReadGivesTheSystemsOwnWords()
{
    // The player reads these words in the start-up failure box; a pipe must not be
    // waited on, nor an endless device read until memory runs out.
    QFETCH(FileFixture, fixture);
    QFETCH(QString, failure);
    MadeFile file(fixture, "2500");
    if (file.unavailable())
        QSKIP(file.unavailable());
    QVERIFY2(file.isMade(), "the fixture could not be made");

    QByteArray bytes("left over");
    const SystemFailure read = readWholeFile(toNativePath(file.path()), bytes);
    QVERIFY2(read, "the file was read");
    QCOMPARE(*read, failure);
    QVERIFY(bytes.isEmpty());
}

void SystemFileTest::readsEveryByteAsItIs_data()
{
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("no bytes") << QByteArray();
    QTest::newRow("NULs, marks and line breaks") << QByteArray("\xFF\xFE" "2\0\r\n5\r0\n", 10);
    QTest::newRow("more than two reads' worth") << QByteArray("0123456789abcdef").repeated(640);
}

void SystemFileTest::readsEveryByteAsItIs()
{
    // What the file holds is decoded later; a byte lost or added here changes the delay.
    QFETCH(QByteArray, bytes);
    const MadeFile file(FileFixture::Ordinary, bytes);
    QVERIFY2(file.isMade(), "the fixture could not be made");

    QByteArray read("left over");
    const SystemFailure failure = readWholeFile(toNativePath(file.path()), read);
    QVERIFY2(!failure, failure ? qPrintable(*failure) : "");
    QCOMPARE(read, bytes);
}

void SystemFileTest::aFileThatCannotBeWrittenGivesTheSystemsOwnWordsAndStaysWhole_data()
{
    QTest::addColumn<FileFixture>("fixture");
    QTest::addColumn<Cause>("cause");

    QTest::newRow("file marked read-only") << FileFixture::ReadOnly << Cause::AccessDenied;
    QTest::newRow("folder missing") << FileFixture::MissingFolder << Cause::FolderMissing;
    QTest::newRow("a folder in the file's place") << FileFixture::FolderInPlace << Cause::IsAFolder;
    QTest::newRow("held open by another program") << FileFixture::HeldExclusive << Cause::HeldByAnother;
    QTest::newRow("held open for writing by another program, others may read")
        << FileFixture::HeldForWriting << Cause::HeldByAnother;
    QTest::newRow("a pipe nobody reads") << FileFixture::Fifo << Cause::NobodyReads;
    QTest::newRow("a socket") << FileFixture::Socket << Cause::NobodyReads;
}

void SystemFileTest::aFileThatCannotBeWrittenGivesTheSystemsOwnWordsAndStaysWhole()
{
    // A refused write leaves the old file byte for byte and no temporary beside it,
    // and a pipe without a reader is refused at once instead of freezing the game.
    QFETCH(FileFixture, fixture);
    QFETCH(Cause, cause);
    MadeFile file(fixture, QByteArray::fromHex("FFFE3200350030003000"));
    if (file.unavailable())
        QSKIP(file.unavailable());
    QVERIFY2(file.isMade(), "the fixture could not be made");

    const SystemFailure failure = writeWholeFile(toNativePath(file.path()), "1000");
    file.release();
    QVERIFY2(failure, "the file was written");
    QCOMPARE(*failure, causeText(cause));
    QCOMPARE(contentsOf(file.folder()), file.contentsBefore());
}

void SystemFileTest::writingKeepsTheFileAsItWas_data()
{
    QTest::addColumn<FileFixture>("fixture");

    QTest::newRow("an ordinary file") << FileFixture::Ordinary;
    QTest::newRow("its permissions") << FileFixture::OwnPermissions;
    QTest::newRow("a second name of it") << FileFixture::HardLink;
    QTest::newRow("a file of another user") << FileFixture::AnotherOwner;
    QTest::newRow("a hidden file") << FileFixture::Hidden;
    QTest::newRow("an access list that lets another user write it") << FileFixture::AccessList;
    QTest::newRow("an extended attribute") << FileFixture::ExtendedAttribute;
    QTest::newRow("a writable file in a folder its user may not write") << FileFixture::InLockedFolder;
}

void SystemFileTest::writingKeepsTheFileAsItWas()
{
    // Writing the file must not fail where writing it in place works, nor change who
    // owns it, who may read it, or which file it is.
    QFETCH(FileFixture, fixture);
    MadeFile file(fixture, "5000");
    if (file.unavailable())
        QSKIP(file.unavailable());
    QVERIFY2(file.isMade(), "the fixture could not be made");
    const QString &path = file.path();
    const QFile::Permissions permissions = QFileInfo(path).permissions();
    const QByteArray attributes = extendedAttributesOf(path);
    const QString owner = ownerOf(path);
    const QStringList entries = entriesOf(file.folder());

    const SystemFailure failure = writeWholeFile(toNativePath(path), "1000");
    QVERIFY2(!failure, failure ? qPrintable(*failure) : "");
    QCOMPARE(readBytes(path), QByteArray("1000"));
    QCOMPARE(QFileInfo(path).permissions(), permissions);
    QCOMPARE(ownerOf(path), owner);
    QCOMPARE(extendedAttributesOf(path), attributes);
    QCOMPARE(entriesOf(file.folder()), entries);
    if (fixture == FileFixture::HardLink) {
        QCOMPARE(identityOf(file.secondName()), identityOf(path));
        QCOMPARE(readBytes(file.secondName()), QByteArray("1000"));
    }
    if (fixture == FileFixture::Hidden)
        QVERIFY(isMarkedHidden(path));
}

void SystemFileTest::anOrdinaryFileIsReplacedWhole()
{
    // Only a new file put in the old one's place keeps an interrupted write from
    // leaving half a file; writing in place is the exception, not the rule.
    const MadeFile file(FileFixture::Ordinary, "5000");
    QVERIFY2(file.isMade(), "the fixture could not be made");
    const QString &path = file.path();
    const QString before = identityOf(path);
    QVERIFY(!before.isEmpty());

    const SystemFailure failure = writeWholeFile(toNativePath(path), "1000");
    QVERIFY2(!failure, failure ? qPrintable(*failure) : "");
    QCOMPARE(readBytes(path), QByteArray("1000"));
    QVERIFY2(identityOf(path) != before, "the file was written in place");
}

void SystemFileTest::aNewFileIsMadeAsTheSystemMakesOne()
{
    // Where there is no file yet, the temporary's own permissions (owner only) must
    // not pass to it: it gets what any new file in the folder gets.
    const MadeFile file(FileFixture::Missing, {});
    QVERIFY2(file.isMade(), "the fixture could not be made");
    const QString &path = file.path();
    const QString bySomeoneElse = QDir(file.folder()).filePath(QStringLiteral("made by Qt.txt"));
    QVERIFY(writeBytes(bySomeoneElse, "5000"));

    const SystemFailure failure = writeWholeFile(toNativePath(path), "1000");
    QVERIFY2(!failure, failure ? qPrintable(*failure) : "");
    QCOMPARE(readBytes(path), QByteArray("1000"));
    QCOMPARE(QFileInfo(path).permissions(), QFileInfo(bySomeoneElse).permissions());
    QCOMPARE(entriesOf(file.folder()), (QStringList{QStringLiteral("difficulty.txt"), QStringLiteral("made by Qt.txt")}));
}

QTEST_APPLESS_MAIN(SystemFileTest)
#include "tst_systemfile.moc"
