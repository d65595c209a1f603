// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WaylandSession.h"

#include <QByteArray>
#include <QtGlobal>

#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace tovrik {

namespace {

// Whether something accepts a connection on the Unix socket at path, as the
// compositor's socket does; a file left behind by a compositor that died does not.
bool socketAnswers(const QByteArray &path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= qsizetype(sizeof address.sun_path))
        return true; // too long for us to try; Qt will say what it finds
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return true;
    const bool answers = ::connect(socket, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    ::close(socket);
    return answers;
}

} // namespace

// The rules by which libwayland-client finds the compositor: WAYLAND_SOCKET, an
// inherited connection, wins; then WAYLAND_DISPLAY, "wayland-0" when unset, as an
// absolute path or a name in XDG_RUNTIME_DIR.
bool waylandSessionWithoutCompositor()
{
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || qEnvironmentVariableIsSet("WAYLAND_SOCKET")
        || qEnvironmentVariableIsEmpty("DISPLAY"))
        return false;
    const QByteArray display = qgetenv("WAYLAND_DISPLAY");
    if (display.isEmpty() && qgetenv("XDG_SESSION_TYPE") != "wayland")
        return false;
    const QByteArray name = display.isEmpty() ? QByteArrayLiteral("wayland-0") : display;
    if (name.startsWith('/'))
        return !socketAnswers(name);
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    return runtime.isEmpty() || !socketAnswers(runtime + '/' + name);
}

} // namespace tovrik
