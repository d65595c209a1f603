// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Whether the start should go to X11 at once: only on a Wayland session whose
// compositor does not answer, with an X display to go to, and no choice of the player's.
#include "WaylandSession.h"

#include <QTemporaryDir>
#include <QTest>

#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Runs tovrik::waylandSessionWithoutCompositor() against a table of environments and compares its
// answer. Qt Test calls init() before each row and cleanup() after it, so a row starts with these
// variables unset and the machine's own values return afterwards. In between, the test sets the
// row's variables and puts a listening socket, a dead one or none into a fresh temporary folder.
// Saved values are matched to these names by position alone.
const char *const sessionVariables[] = {"QT_QPA_PLATFORM", "WAYLAND_SOCKET", "WAYLAND_DISPLAY",
                                        "XDG_SESSION_TYPE", "XDG_RUNTIME_DIR", "DISPLAY"};

// A Unix socket at path: listening, as a compositor's; or closed again, as the file
// a compositor that died leaves behind.
int bindSocket(const QByteArray &path, bool listening)
{
    // Only the path's own bytes are copied, so the zeroed structure supplies the terminator that
    // bind() needs when given the full size.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0 || ::bind(socket, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0
        || (listening && ::listen(socket, 1) != 0))
        qFatal("cannot make the socket %s", path.constData());
    // The caller owns the returned descriptor. On the other path, closing leaves the file that
    // bind() made, so a connection there is refused rather than finding no file.
    if (listening)
        return socket;
    ::close(socket);
    return -1;
}

} // namespace

class WaylandSessionTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        for (const char *name : sessionVariables) {
            // An unset variable is kept apart from an empty one, so that cleanup() can restore
            // either exactly.
            m_saved.append(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
            qunsetenv(name);
        }
    }

    void cleanup()
    {
        for (qsizetype index = 0; index < m_saved.size(); ++index) {
            if (m_saved[index])
                qputenv(sessionVariables[index], *m_saved[index]);
            else
                qunsetenv(sessionVariables[index]);
        }
        // init() appends, so without this the second row would hold 12 entries and the loop above
        // would run past the six names.
        m_saved.clear();
        if (m_listening >= 0)
            ::close(m_listening);
        // Rows without a socket never assign this, so a number left here would be closed a second
        // time.
        m_listening = -1;
    }

    void goesToX11OnlyWhenNoCompositorAnswers_data()
    {
        // The variables ("@" is the runtime folder), what lies at @/wayland-t, the answer.
        QTest::addColumn<QStringList>("variables");
        QTest::addColumn<QString>("socket");
        QTest::addColumn<bool>("x11Instead");
        const QStringList session{"DISPLAY=:0", "XDG_RUNTIME_DIR=@", "WAYLAND_DISPLAY=wayland-t"};
        QTest::newRow("an X11 session") << QStringList{"DISPLAY=:0", "XDG_RUNTIME_DIR=@"} << "none" << false;
        QTest::newRow("a compositor that answers") << session << "listening" << false;
        QTest::newRow("the socket of a compositor that died") << session << "stale" << true;
        QTest::newRow("no socket where WAYLAND_DISPLAY points") << session << "none" << true;
        QTest::newRow("an absolute WAYLAND_DISPLAY that answers")
            << QStringList{"DISPLAY=:0", "WAYLAND_DISPLAY=@/wayland-t"} << "listening" << false;
        QTest::newRow("an absolute WAYLAND_DISPLAY that leads nowhere")
            << QStringList{"DISPLAY=:0", "WAYLAND_DISPLAY=@/wayland-t"} << "none" << true;
        // The default name wayland-0 cannot exist in the fresh folder.
        QTest::newRow("a Wayland session type without wayland-0")
            << QStringList{"DISPLAY=:0", "XDG_RUNTIME_DIR=@", "XDG_SESSION_TYPE=wayland"} << "none" << true;
        QTest::newRow("no runtime folder for the compositor's name")
            << QStringList{"DISPLAY=:0", "WAYLAND_DISPLAY=wayland-t"} << "none" << true;
        QTest::newRow("the player's own choice of platform")
            << (session + QStringList{"QT_QPA_PLATFORM=wayland"}) << "none" << false;
        QTest::newRow("an inherited compositor connection")
            << (session + QStringList{"WAYLAND_SOCKET=3"}) << "none" << false;
        QTest::newRow("no X display to go to")
            << QStringList{"XDG_RUNTIME_DIR=@", "WAYLAND_DISPLAY=wayland-t"} << "none" << false;
    }

    void goesToX11OnlyWhenNoCompositorAnswers()
    {
        QFETCH(QStringList, variables);
        QFETCH(QString, socket);
        QFETCH(bool, x11Instead);
        QTemporaryDir runtime;
        QVERIFY(runtime.isValid());
        for (const QString &variable : variables) {
            // Everything after the first "=" is the value: "WAYLAND_DISPLAY=@/wayland-t" yields
            // the temporary folder's path followed by "/wayland-t".
            const QString value = variable.section(u'=', 1).replace(u'@', runtime.path());
            qputenv(variable.section(u'=', 0, 0).toLatin1().constData(), value.toLocal8Bit());
        }
        const QByteArray path = QFile::encodeName(runtime.filePath(QStringLiteral("wayland-t")));
        // The descriptor must outlive the call below, so it is closed in cleanup(), which also
        // runs when a check fails.
        if (socket != u"none")
            m_listening = bindSocket(path, socket == u"listening");
        QCOMPARE(tovrik::waylandSessionWithoutCompositor(), x11Instead);
    }

private:
    QList<std::optional<QByteArray>> m_saved;
    int m_listening = -1;
};

// Without a GUI application no platform plugin is loaded, so the test runs without a display.
QTEST_GUILESS_MAIN(WaylandSessionTest)
#include "tst_waylandsession_posix.moc"
