// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The integer text of the difficulty file: signs, blanks, prefixes and the range.
#include "IntegerText.h"

#include <QTest>

#include <limits>
#include <optional>

using namespace tovrik;

// Checks how parseInteger turns a text into a 32-bit signed number or refuses it. The data
// function fills a table of texts, each with a flag for whether it should be accepted and the
// number expected. Qt Test then runs the test function of the same name once per row, and that
// function makes one call to the parser and compares the outcome with the row.
class IntegerTextTest : public QObject {
    Q_OBJECT

private slots:
    void readsIntegerTextByTheFileRules_data();
    void readsIntegerTextByTheFileRules();
};

void IntegerTextTest::readsIntegerTextByTheFileRules_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    // Rows with valid set to false still have to fill this column, so their 0 is filler and is not
    // compared.
    QTest::addColumn<int>("value");

    QTest::newRow("decimal") << "2500" << true << 2500;
    QTest::newRow("zero") << "0" << true << 0;
    QTest::newRow("leading zeros") << "05000" << true << 5000;
    QTest::newRow("plus sign") << "+7" << true << 7;
    QTest::newRow("minus sign") << "-7" << true << -7;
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
    QTest::newRow("other script's digits") << QStringLiteral("\u0662\u0665") << false << 0;
    QTest::newRow("largest") << "2147483647" << true << 2147483647;
    QTest::newRow("one above the largest") << "2147483648" << false << 0;
    QTest::newRow("smallest") << "-2147483648" << true << std::numeric_limits<int>::min();
    QTest::newRow("one below the smallest") << "-2147483649" << false << 0;
    // The range applies to the value, so a limit on the length of the text would wrongly refuse
    // this row.
    QTest::newRow("leading zeros do not count against the range") << "000000000002147483647" << true
                                                                  << 2147483647;
    // Twenty-three nines overflow a 64-bit sum as well, so a parser that checks the range after
    // the last digit could see a wrapped number.
    QTest::newRow("far beyond 64 bits") << "99999999999999999999999" << false << 0;
    // 9 * 256 + 12 * 16 + 4 = 2500.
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
    QTest::newRow("prefix after leading zero") << "00x1" << false << 0;
    QTest::newRow("sign before the prefix") << "-$10" << true << -16;
    QTest::newRow("plus before the prefix") << "+0x10" << true << 16;
    QTest::newRow("sign after the prefix") << "$-10" << false << 0;
    QTest::newRow("hex letter in decimal") << "12A" << false << 0;
    QTest::newRow("letter beyond F in hex") << "$1G" << false << 0;
    QTest::newRow("largest positive pattern") << "$7FFFFFFF" << true << 2147483647;
    // Hex digits give a 32-bit pattern, not a magnitude: 80000000 has just the top bit set, which
    // reads as -2147483648, although decimal 2147483648 is refused.
    QTest::newRow("high bit makes the pattern negative") << "$80000000" << true
                                                        << std::numeric_limits<int>::min();
    QTest::newRow("all bits are -1") << "0xFFFFFFFF" << true << -1;
    // The pattern is read first, as -1, and the minus then turns it into 1.
    QTest::newRow("minus negates the pattern") << "-$FFFFFFFF" << true << 1;
    // The negated value, 2147483648, does not fit an int, so the expected result is the same
    // number again. Plain signed negation would be undefined behaviour here.
    QTest::newRow("minus on the smallest pattern wraps") << "-$80000000" << true
                                                        << std::numeric_limits<int>::min();
    QTest::newRow("minus 0x on the smallest pattern wraps") << "-0x80000000" << true
                                                           << std::numeric_limits<int>::min();
    // This is 2 to the power 32; cutting it to 32 bits would yield 0 instead of a refusal.
    QTest::newRow("nine significant hex digits") << "$100000000" << false << 0;
    QTest::newRow("leading hex zeros are not significant") << "0x000000009C4" << true << 2500;
}

void IntegerTextTest::readsIntegerTextByTheFileRules()
{
    // The file is read by these rules alone; each edge is a start that works or stops.
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, value);

    const std::optional<std::int32_t> parsed = parseInteger(text);
    // QCOMPARE leaves the function when it fails, so the dereference below is reached only when a
    // value is present.
    QCOMPARE(parsed.has_value(), valid);
    if (valid)
        QCOMPARE(*parsed, value);
}

QTEST_APPLESS_MAIN(IntegerTextTest)
#include "tst_integertext.moc"
