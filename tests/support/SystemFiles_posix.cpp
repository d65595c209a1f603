// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SystemFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include <fcntl.h>
#include <linux/fs.h>
#include <linux/posix_acl.h>
#include <linux/posix_acl_xattr.h>
#include <linux/xattr.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace tovrik::test {

namespace {

// Puts unusual file states onto a Linux file system by direct system calls and reads them back for
// the tests to compare. Helpers that take a path turn it into the bytes the kernel expects, make
// their calls and report failure by return value: false, or an empty string or path. They share no
// state. The folder lock alone remembers what it did, because its destructor has to undo it. The
// hold by another program and the hidden mark have no counterpart here, so those functions do
// nothing or answer false.
QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

// The attribute flags of a folder, read or changed through its descriptor.
bool changeImmutable(const QString &path, bool on)
{
    // O_DIRECTORY makes the open fail for anything but a folder; reading rights are enough to get
    // a descriptor for the flag calls.
    const int fd = ::open(native(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    int flags = 0;
    // The set call replaces the whole flag word, so the current flags are read first and one bit
    // is changed. If reading fails, nothing is written.
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

// Serves as user and group id in giveToAnotherUser and as the named user in the access list.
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
    // Linux reports a missing file and a missing folder on the way to it with the same error.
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
    case Cause::NobodyReads:
        // What Linux answers when a pipe without a reader is opened for writing without waiting,
        // or when a socket is opened like a file.
        error = ENXIO;
        break;
    }
    // strerror answers in the encoding of the current locale, so it is decoded as local text.
    return QString::fromLocal8Bit(std::strerror(error));
}

bool makeNoStoredFile(const QString &path, NoStoredFile kind)
{
    const QByteArray name = native(path);
    switch (kind) {
    case NoStoredFile::Fifo:
        return ::mkfifo(name.constData(), 0666) == 0;
    case NoStoredFile::LinkToZero:
        // The link's target is only stored, not opened, so making the link cannot block or read
        // the device.
        return ::symlink("/dev/zero", name.constData()) == 0;
    case NoStoredFile::LinkToRandom:
        return ::symlink("/dev/urandom", name.constData()) == 0;
    case NoStoredFile::Socket: {
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        // One byte stays free for the terminating zero, which the zeroed address supplies: where
        // sun_path has 108 bytes, a name of 107 fits and one of 108 is refused.
        if (std::size_t(name.size()) >= sizeof address.sun_path)
            return false;
        std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // The socket's name stays when it is closed; nobody listens behind it.
        const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
        if (fd >= 0)
            ::close(fd);
        return bound;
    }
    }
    return false;
}

QString aDevice()
{
    return QStringLiteral("/dev/zero");
}

// The handle stays null, so isHeld() is false and a caller can tell that nothing is held.
HeldByAnotherProgram::HeldByAnotherProgram(const QString &, HoldKind) {}

HeldByAnotherProgram::~HeldByAnotherProgram() = default;

void HeldByAnotherProgram::release() {}

bool makeHardLink(const QString &existing, const QString &newName)
{
    return ::link(native(existing).constData(), native(newName).constData()) == 0;
}

QString identityOf(const QString &path)
{
    struct stat status = {};
    // stat follows symbolic links, so a link has the identity of its target.
    if (::stat(native(path).constData(), &status) != 0)
        return {};
    // Inode numbers are unique only within one file system, so the device belongs to the identity.
    return QStringLiteral("%1:%2").arg(status.st_dev).arg(status.st_ino);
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

bool grantAnotherUserWriting(const QString &path)
{
    // The kernel's own form of an access list (what setfacl writes), made here so
    // that no tool is needed: owner rw, user nobody rw, group r, mask rw, others r.
    constexpr std::uint16_t kReadWrite = ACL_READ | ACL_WRITE;
    constexpr auto kNoId = std::uint32_t(ACL_UNDEFINED_ID);
    // The kernel wants the entries in this tag order, and a mask as soon as a user is named. The
    // mask caps what the named user gets, so it must include writing too.
    const posix_acl_xattr_entry entries[] = {{ACL_USER_OBJ, kReadWrite, kNoId},
        {ACL_USER, kReadWrite, kNobody}, {ACL_GROUP_OBJ, ACL_READ, kNoId}, {ACL_MASK, kReadWrite, kNoId},
        {ACL_OTHER, ACL_READ, kNoId}};
    // A 4-byte version, then five entries of 8 bytes each: 44 bytes in all.
    QByteArray acl(sizeof(posix_acl_xattr_header), '\0');
    qToLittleEndian<std::uint32_t>(POSIX_ACL_XATTR_VERSION, acl.data());
    // The attribute is little-endian on every machine, so each field is written by itself: tag at
    // 0, permissions at 2, id at 4.
    for (const posix_acl_xattr_entry &entry : entries) {
        char bytes[sizeof entry];
        qToLittleEndian<std::uint16_t>(entry.e_tag, bytes);
        qToLittleEndian<std::uint16_t>(entry.e_perm, bytes + 2);
        qToLittleEndian<std::uint32_t>(entry.e_id, bytes + 4);
        acl.append(bytes, sizeof bytes);
    }
    return ::setxattr(native(path).constData(), XATTR_NAME_POSIX_ACL_ACCESS, acl.constData(), size_t(acl.size()), 0)
        == 0;
}

bool attachNote(const QString &path)
{
    static const char note[] = "Stufe des Spielers";
    // An ordinary owner may set attributes under "user."; the size leaves out the terminating
    // zero.
    return ::setxattr(native(path).constData(), "user.note", note, sizeof note - 1, 0) == 0;
}

QByteArray extendedAttributesOf(const QString &path)
{
    const QByteArray file = native(path);
    QByteArray names(4096, '\0');
    const ssize_t length = ::listxattr(file.constData(), names.data(), size_t(names.size()));
    if (length < 0)
        return {};
    QByteArray all;
    // Each name in the list ends with a zero byte, so the split yields an empty last part, which
    // is skipped.
    for (const QByteArray &name : names.left(length).split('\0')) {
        if (name.isEmpty())
            continue;
        QByteArray value(4096, '\0');
        const ssize_t size = ::getxattr(file.constData(), name.constData(), value.data(), size_t(value.size()));
        // Hex keeps binary values on one line each; "?" tells an unreadable value from an empty
        // one.
        all += name + '=' + (size < 0 ? QByteArray("?") : value.left(size).toHex()) + '\n';
    }
    return all;
}

NativePath makeUndecodableFolder(const QString &parent)
{
    // The byte FC occurs in no valid UTF-8. It is joined to the native path directly, as a detour
    // through QString would not keep it.
    const NativePath folder = toNativePath(parent) / "M\xfcller";
    return ::mkdir(folder.c_str(), 0777) == 0 ? folder : NativePath();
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
    // The execute right stays, since files inside cannot be reached without it. The folder is then
    // asked again, so that a change without effect does not count as a lock.
    m_locked = QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ExeOwner)
        && !QFileInfo(path).isWritable();
}

// The immutable flag must go first: while it is set, the permission change below would be refused
// and the folder could not be emptied.
LockedFolder::~LockedFolder()
{
    if (m_immutable)
        changeImmutable(m_path, false);
    QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

} // namespace tovrik::test
