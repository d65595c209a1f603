// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SystemFiles.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tovrik::test {

namespace {

QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

// The attribute flags of a folder, read or changed through its descriptor.
bool changeImmutable(const QString &path, bool on)
{
    const int fd = ::open(native(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

constexpr uid_t kNobody = 65534;

} // namespace

QByteArray umlautInSystemCodePage()
{
    return QByteArray::fromHex("C3A4");
}

QString systemCause(Cause cause)
{
    int error = 0;
    switch (cause) {
    case Cause::Missing:
    case Cause::FolderMissing:
        error = ENOENT;
        break;
    case Cause::IsAFolder:
        error = EISDIR;
        break;
    case Cause::AccessDenied:
        error = EACCES;
        break;
    case Cause::HeldByAnother:
        error = EBUSY;
        break;
    }
    return QString::fromLocal8Bit(std::strerror(error));
}

HeldByAnotherProgram::HeldByAnotherProgram(const QString &, HoldKind) {}

HeldByAnotherProgram::~HeldByAnotherProgram() = default;

void HeldByAnotherProgram::release() {}

bool makeHardLink(const QString &existing, const QString &newName)
{
    return ::link(native(existing).constData(), native(newName).constData()) == 0;
}

bool isSameFile(const QString &a, const QString &b)
{
    struct stat first = {}, second = {};
    return ::stat(native(a).constData(), &first) == 0 && ::stat(native(b).constData(), &second) == 0
        && first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

bool giveToAnotherUser(const QString &path)
{
    return ::geteuid() == 0 && ::chown(native(path).constData(), kNobody, kNobody) == 0;
}

QString ownerOf(const QString &path)
{
    struct stat status = {};
    if (::stat(native(path).constData(), &status) != 0)
        return {};
    return QStringLiteral("%1:%2").arg(status.st_uid).arg(status.st_gid);
}

bool markHidden(const QString &)
{
    return false;
}

bool isMarkedHidden(const QString &)
{
    return false;
}

LockedFolder::LockedFolder(const QString &path) : m_path(path)
{
    if (::geteuid() == 0) {
        m_immutable = m_locked = changeImmutable(path, true);
        return;
    }
    m_locked = QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ExeOwner)
        && !QFileInfo(path).isWritable();
}

LockedFolder::~LockedFolder()
{
    if (m_immutable)
        changeImmutable(m_path, false);
    QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

} // namespace tovrik::test
