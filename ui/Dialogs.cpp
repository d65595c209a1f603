// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Dialogs.h"

#include "Errors.h"
#include "HeldKeys.h"

#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QWindow>

#include <new>

namespace tovrik {

namespace {

// A Wayland compositor may leave the keyboard with the full-screen window when a box
// opens above it (sway does, whatever the box's parent), so the topmost box asks for
// it itself (xdg-activation) once it is on the screen, and again whenever the
// keyboard goes to another window; an X11 window manager gives it the keyboard.
class KeyboardForBox final : public QObject {
public:
    explicit KeyboardForBox(QMessageBox &box) : m_box(box)
    {
        if (!QGuiApplication::platformName().startsWith(u"wayland"))
            return;
        m_box.installEventFilter(this);
        connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow *focus) {
            if (focus && focus != m_box.windowHandle())
                requestKeyboard();
        });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &m_box && event->type() == QEvent::Show && m_box.windowHandle()) {
            m_box.removeEventFilter(this);
            m_box.windowHandle()->installEventFilter(this);
        } else if (watched == m_box.windowHandle() && event->type() == QEvent::Expose) {
            if (QGuiApplication::focusWindow() != m_box.windowHandle())
                requestKeyboard();
        }
        return false;
    }

private:
    void requestKeyboard()
    {
        QWindow *window = m_box.windowHandle();
        if (window && window->isExposed() && QGuiApplication::modalWindow() == window)
            window->requestActivate();
    }

    QMessageBox &m_box;
};

// A box over the game: OK is pressed by Enter, by no held key, and the box asks for the
// keyboard where the compositor would leave it with the window.
void execDuringPlay(QMessageBox &box)
{
    box.setDefaultButton(QMessageBox::Ok);
    ignoreHeldKeys(box);
    const KeyboardForBox keyboard(box);
    box.exec();
}

} // namespace

QString applicationTitle(const QString &shownExecutable)
{
    // The directory goes first, so a full stop in a folder name cannot cut the title short. A file
    // name without a full stop is kept whole. The first character keeps its own case, so "abc.exe"
    // gives "abc".
    const QString name = QFileInfo(shownExecutable).fileName().section(u'.', 0, 0);
    return name.left(1) + name.mid(1).toLower();
}

QString infoMessage()
{
    return QStringLiteral("Tovrik ist ein Gedächtnisspiel der Tovrik-Entwickler, gebaut mit Qt. "
                          "Die Karten permutieren nach jedem Neustart pseudo-zufällig.");
}

QString completionMessage(const QString &clockText)
{
    return QStringLiteral("Sehr gut! Benötigte Zeit: ") + clockText + QStringLiteral(" Minuten.");
}

QString playErrorText(const QString &message)
{
    // The empty check has to come first, since back() needs at least one character.
    if (!message.isEmpty() && message.back() > u'.')
        return message + u'.';
    return message;
}

QString startupFailureText(const AppError &error, const QString &shownExecutable)
{
    const auto address = reinterpret_cast<quintptr>(error.codeAddress());
    QString message = error.message();
    // Unlike playErrorText, this adds the full stop after every other last character, "!" and ")"
    // included.
    if (!message.isEmpty() && !message.endsWith(u'.'))
        message += u'.';
    // One arg() call fills all four places in a single pass, so a "%1" inside the message or the
    // file name stays as it is. The address is padded with zeros to two digits a byte: 0x1A2B
    // becomes 0000000000001A2B where pointers have 64 bits.
    return QStringLiteral("Exception %1 in Modul %2 bei %3.\n%4\n")
        .arg(error.kind(), QFileInfo(shownExecutable).fileName(),
             QStringLiteral("%1").arg(address, int(2 * sizeof(quintptr)), 16, QLatin1Char('0')).toUpper(),
             message);
}

AppError currentStartupError()
{
    // Where the unexpected error arose is not known.
    try {
        throw;
    } catch (const AppError &error) {
        return error;
    } catch (const std::bad_alloc &) {
        return {QStringLiteral("EOutOfMemory"), QStringLiteral("Zu wenig Arbeitsspeicher"), nullptr};
    } catch (const std::exception &error) {
        return {QStringLiteral("Exception"), QString::fromLocal8Bit(error.what()), nullptr};
    } catch (...) {
        return {QStringLiteral("Exception"), QStringLiteral("Unbekannter Fehler"), nullptr};
    }
}

void QtDialogs::showMessage(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, m_title, text, QMessageBox::Ok, m_owner);
    execDuringPlay(box);
}

void QtDialogs::showError(const QString &message)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Fehler"), playErrorText(message),
                    QMessageBox::Ok, m_owner);
    execDuringPlay(box);
}

void QtDialogs::showStartupFailure(const AppError &error, const QString &shownExecutable)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Anwendungsfehler"),
                    startupFailureText(error, shownExecutable), QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    ignoreHeldKeys(box);
    box.exec();
}

} // namespace tovrik
