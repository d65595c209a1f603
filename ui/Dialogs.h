// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class QWidget;

namespace tovrik {

class AppError;

// The message boxes the window opens; each returns once the player closed it.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    // The information and the completion message, captioned with the title.
    virtual void showMessage(const QString &text) = 0;
    // An error raised by a handler during play ("Fehler").
    virtual void showError(const QString &message) = 0;
};

// The executable's file name cut before its first full stop, all but the first
// character in lower case: "ABC.DEF.EXE" gives "Abc".
QString applicationTitle(const QString &shownExecutable);

// The information message behind "Info".
QString infoMessage();

// The message when the last pair has vanished, with the clock text ("m:ss") then.
QString completionMessage(const QString &clockText);

// An error message as the "Fehler" box shows it: a full stop is added when the last
// character sorts above the full stop (a letter or a digit, not ".", "!" or ")").
QString playErrorText(const QString &message);

// The text of the start-up failure box: where the error arose, then its message.
QString startupFailureText(const AppError &error, const QString &shownExecutable);

// The exception being handled, as the start-up failure box reports it: the game's
// own error, or one it did not expect (memory ran out), which must end in the box
// too, never in an abort. Call only while handling an exception.
AppError currentStartupError();

// Real, modal QMessageBoxes owned by the main window.
class QtDialogs final : public Dialogs {
public:
    explicit QtDialogs(QString title) : m_title(std::move(title)) {}
    void setOwner(QWidget *owner) { m_owner = owner; }

    void showMessage(const QString &text) override;
    void showError(const QString &message) override;

    // "Anwendungsfehler", owned by no window.
    static void showStartupFailure(const AppError &error, const QString &shownExecutable);

private:
    QWidget *m_owner = nullptr;
    QString m_title;
};

} // namespace tovrik
