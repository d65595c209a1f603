// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The texts of the message boxes.
#include "Dialogs.h"
#include "Errors.h"

#include <QRegularExpression>
#include <QTest>

#include <new>
#include <optional>
#include <stdexcept>

using namespace tovrik;

// Checks the strings that the message boxes are built from, without opening a box. Qt Test runs
// each slot ending in _data first and then its namesake once per row, with QFETCH picking the
// columns by name, so a column's name and type must agree in both. The slots share no state. The
// two about failures at the start build or catch an error and pass it to startupFailureText, whose
// layout they pin down.
class DialogsTest : public QObject {
    Q_OBJECT

private slots:
    void theTitleIsTheFileNameBeforeItsFirstFullStop_data();
    void theTitleIsTheFileNameBeforeItsFirstFullStop();
    void playErrorsEndWithAFullStopAfterLettersAndDigits_data();
    void playErrorsEndWithAFullStopAfterLettersAndDigits();
    void aStartupFailureNamesKindModuleAndAddressThenTheMessage();
    void anUnexpectedErrorAtStartIsReportedLikeTheGamesOwn_data();
    void anUnexpectedErrorAtStartIsReportedLikeTheGamesOwn();
};

void DialogsTest::theTitleIsTheFileNameBeforeItsFirstFullStop_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("plain") << "/opt/tovrik/Tovrik" << "Tovrik";
    // The cut is at the first full stop, not the last: ABC.DEF.EXE gives ABC, not ABC.DEF. The
    // capitals after the first letter then become small, hence Abc, while the row below shows that
    // a small first letter stays small.
    QTest::newRow("two extensions") << "C:/Spiele/ABC.DEF.EXE" << "Abc";
    QTest::newRow("lower case first") << "/usr/bin/tovrik.bin" << "tovrik";
    QTest::newRow("directory dots do not count") << "/home/a.b/MEMORY" << "Memory";
}

void DialogsTest::theTitleIsTheFileNameBeforeItsFirstFullStop()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(applicationTitle(path), title);
}

void DialogsTest::playErrorsEndWithAFullStopAfterLettersAndDigits_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter") << "kann nicht erstellt werden" << "kann nicht erstellt werden.";
    QTest::newRow("digit") << "Fehler 5" << "Fehler 5.";
    QTest::newRow("full stop") << "Ende." << "Ende.";
    QTest::newRow("exclamation mark") << "Halt!" << "Halt!";
    QTest::newRow("parenthesis") << "(leer)" << "(leer)";
    // The last character alone decides: a blank is neither letter nor digit, so nothing is added
    // although a letter stands before it.
    QTest::newRow("blank") << "leer " << "leer ";
    QTest::newRow("empty") << "" << "";
}

void DialogsTest::playErrorsEndWithAFullStopAfterLettersAndDigits()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(playErrorText(message), shown);
}

void DialogsTest::aStartupFailureNamesKindModuleAndAddressThenTheMessage()
{
    const EConvertError error(QStringLiteral("'abc' ist kein gültiger Integerwert"),
                              reinterpret_cast<const void *>(quintptr(0xBEEF)));
    const QString text = startupFailureText(error, QStringLiteral("/opt/tovrik/Tovrik"));
    // The pattern lets the address have any number of leading zeros, so its padded width may
    // differ between systems. The message was given without a full stop and must come out with
    // one, followed by a line break.
    const QRegularExpression layout(QStringLiteral(
        "^Exception EConvertError in Modul Tovrik bei 0*BEEF\\.\n'abc' ist kein gültiger Integerwert\\.\n$"));
    QVERIFY2(layout.match(text).hasMatch(), qPrintable(text));

    // A message that already ends in a full stop must not get a second one.
    const EFOpenError ended(QStringLiteral("schon mit Punkt."), nullptr);
    QVERIFY(startupFailureText(ended, QStringLiteral("Tovrik")).endsWith(QStringLiteral("\nschon mit Punkt.\n")));
}

void DialogsTest::anUnexpectedErrorAtStartIsReportedLikeTheGamesOwn_data()
{
    QTest::addColumn<QString>("thrown");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("the game's own") << "own" << "EConvertError" << "'abc' ist kein gültiger Integerwert";
    QTest::newRow("memory ran out") << "bad_alloc" << "EOutOfMemory" << "Zu wenig Arbeitsspeicher";
    QTest::newRow("a standard exception") << "runtime_error" << "Exception" << "kaputt";
    QTest::newRow("anything else") << "int" << "Exception" << "Unbekannter Fehler";
}

void DialogsTest::anUnexpectedErrorAtStartIsReportedLikeTheGamesOwn()
{
    // Reading an endless file ran out of memory, and the start ended in an abort.
    QFETCH(QString, thrown);
    QFETCH(QString, kind);
    QFETCH(QString, message);
    // Stays empty until the handler fills it. The last throw in the block is unconditional, so a
    // value is there when it is dereferenced below.
    std::optional<AppError> reported;
    try {
        if (thrown == u"own")
            raise<EConvertError>(QStringLiteral("'abc' ist kein gültiger Integerwert"));
        if (thrown == u"bad_alloc")
            throw std::bad_alloc();
        if (thrown == u"runtime_error")
            throw std::runtime_error("kaputt");
        // An int carries no text, so the expected message is a fixed one.
        throw 1;
    } catch (...) {
        // The call takes no argument and so has to stand inside the handler, while the exception
        // is still the current one.
        reported = currentStartupError();
    }
    QCOMPARE(reported->kind(), kind);
    QCOMPARE(reported->message(), message);
    // The comparison stops before the address, which the rows do not fix.
    QVERIFY(startupFailureText(*reported, QStringLiteral("Tovrik"))
                .startsWith(QStringLiteral("Exception %1 in Modul Tovrik bei ").arg(kind)));
}

QTEST_APPLESS_MAIN(DialogsTest)
#include "tst_dialogs.moc"
