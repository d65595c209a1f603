// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Windows' double-byte ANSI code pages: a byte sequence the code page does not
// define must never vanish from a difficulty file read without a mark.
#include "CodePage_windows.h"
#include "IntegerText.h"

#include <QTest>

using namespace tovrik;

class CodePageTest : public QObject {
    Q_OBJECT

private slots:
    void anUndefinedSequenceStaysInTheText_data();
    void anUndefinedSequenceStaysInTheText();
};

void CodePageTest::anUndefinedSequenceStaysInTheText_data()
{
    QTest::addColumn<uint>("codePage");
    QTest::addColumn<QByteArray>("bytes");

    // A lead byte whose next byte may not follow it; dropped, it would take a digit along.
    QTest::newRow("932, Japanese") << 932u << QByteArray::fromHex("3235823030");
    QTest::newRow("936, Simplified Chinese") << 936u << QByteArray::fromHex("3235813030");
    QTest::newRow("949, Korean") << 949u << QByteArray::fromHex("3235813030");
    QTest::newRow("950, Traditional Chinese") << 950u << QByteArray::fromHex("3235813030");
    QTest::newRow("a lead byte at the very end") << 932u << QByteArray::fromHex("32353030" "82");
}

void CodePageTest::anUndefinedSequenceStaysInTheText()
{
    // A damaged number must be refused, never played as another number.
    QFETCH(uint, codePage);
    QFETCH(QByteArray, bytes);

    const QString text = decodeCodePage(codePage, bytes);
    QVERIFY2(text.startsWith(QStringLiteral("25")), qPrintable(text));
    QVERIFY2(!parseInteger(text).has_value(), qPrintable(text));
}

QTEST_APPLESS_MAIN(CodePageTest)
#include "tst_codepage_windows.moc"
