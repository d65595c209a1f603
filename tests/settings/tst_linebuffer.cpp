// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The line buffer: the file's lines and encoding as read, and the bytes saved back.
#include "LineBuffer.h"
#include "SystemCodePage.h"
#include "SystemFiles.h"

#include <QTest>

using namespace tovrik;

// Checks what LineBuffer makes of a file's bytes and what it gives back when saved. Each row holds
// raw bytes, the lines and the encoding expected from them, and the bytes expected from saving
// without a change in between. The test loads the bytes into a buffer that already has a line,
// then compares lines, encoding and saved bytes in that order.
class LineBufferTest : public QObject {
    Q_OBJECT

private slots:
    void loadsLinesAndEncodingAndSavesThemBack_data();
    void loadsLinesAndEncodingAndSavesThemBack();
};

void LineBufferTest::loadsLinesAndEncodingAndSavesThemBack_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<TextEncoding>("encoding");
    QTest::addColumn<QByteArray>("savedAgain");

    // The three kinds of break are not remembered: saving puts CR LF between the lines and nothing
    // after the last one.
    QTest::newRow("CR LF, CR and LF each end a line")
        << QByteArray("a\r\nb\rc\nd") << QStringList{"a", "b", "c", "d"} << TextEncoding::Plain
        << QByteArray("a\r\nb\r\nc\r\nd");
    QTest::newRow("a break at the end opens no further line")
        << QByteArray("a\r\n") << QStringList{"a"} << TextEncoding::Plain << QByteArray("a");
    QTest::newRow("CR CR LF is two breaks") << QByteArray("a\r\r\nb") << QStringList{"a", "", "b"}
                                            << TextEncoding::Plain << QByteArray("a\r\n\r\nb");
    QTest::newRow("LF CR is two breaks") << QByteArray("a\n\rb") << QStringList{"a", "", "b"}
                                         << TextEncoding::Plain << QByteArray("a\r\n\r\nb");
    // One empty line has no neighbour to be parted from, so it saves as no bytes, just like a
    // buffer without lines.
    QTest::newRow("a lone break is one empty line")
        << QByteArray("\n") << QStringList{""} << TextEncoding::Plain << QByteArray();
    QTest::newRow("no bytes, no line") << QByteArray() << QStringList{} << TextEncoding::Plain
                                       << QByteArray();
    // The length 6 is needed because the literal starts with a NUL and would otherwise count as
    // empty. With the NULs gone, CR and LF become neighbours and form one break, so two lines
    // result, not three.
    QTest::newRow("NULs go before the lines are split")
        << QByteArray("\0a\r\0\nb", 6) << QStringList{"a", "b"} << TextEncoding::Plain
        << QByteArray("a\r\nb");
    const QByteArray umlaut = test::umlautInSystemCodePage();
    // The bytes saved depend on the system: where plain text is written with a UTF-8 mark, EFBBBF
    // is expected before the same bytes.
    QTest::newRow("no mark reads the system's code page")
        << umlaut << QStringList{QStringLiteral("\u00E4")} << TextEncoding::Plain
        << (plainTextIsWrittenWithUtf8Mark() ? QByteArray::fromHex("EFBBBF") + umlaut : umlaut);
    QTest::newRow("UTF-8 mark") << QByteArray::fromHex("EFBBBFC3A4") << QStringList{QStringLiteral("\u00E4")}
                                << TextEncoding::Utf8 << QByteArray::fromHex("EFBBBFC3A4");
    QTest::newRow("a second mark is text")
        << QByteArray::fromHex("EFBBBFEFBBBF31") << QStringList{QStringLiteral("\uFEFF1")}
        << TextEncoding::Utf8 << QByteArray::fromHex("EFBBBFEFBBBF31");
    // The lone LF, 0A00, comes back as 0D000A00, so the change to CR LF happens in the file's own
    // encoding.
    QTest::newRow("UTF-16 LE mark") << QByteArray::fromHex("FFFE61000A006200") << QStringList{"a", "b"}
                                    << TextEncoding::Utf16LE
                                    << QByteArray::fromHex("FFFE61000D000A006200");
    QTest::newRow("UTF-16 BE mark") << QByteArray::fromHex("FEFF0061000A0062") << QStringList{"a", "b"}
                                    << TextEncoding::Utf16BE
                                    << QByteArray::fromHex("FEFF0061000D000A0062");
    // The encoding is kept even without a line, so the mark survives saving.
    QTest::newRow("a mark alone") << QByteArray::fromHex("FFFE") << QStringList{}
                                  << TextEncoding::Utf16LE << QByteArray::fromHex("FFFE");
}

void LineBufferTest::loadsLinesAndEncodingAndSavesThemBack()
{
    // The buffer is the file's only view: its lines decide the delay, its encoding the next write.
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QFETCH(TextEncoding, encoding);
    QFETCH(QByteArray, savedAgain);

    LineBuffer lineBuffer;
    // A load that added to the buffer instead of replacing its content would show this line in the
    // first comparison.
    lineBuffer.append(QStringLiteral("left over"));
    lineBuffer.load(bytes);
    QCOMPARE(lineBuffer.lines(), lines);
    QCOMPARE(lineBuffer.encoding(), encoding);
    QCOMPARE(lineBuffer.save(), savedAgain);
}

QTEST_APPLESS_MAIN(LineBufferTest)
#include "tst_linebuffer.moc"
