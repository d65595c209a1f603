// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SystemFile.h"

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace tovrik {

namespace {

QString causeOf(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Closes a descriptor once; the first failure of close() counts as the write's.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;

    int get() const { return m_fd; }
    bool isOpen() const { return m_fd >= 0; }
    bool close() { return ::close(std::exchange(m_fd, -1)) == 0; }

private:
    int m_fd;
};

bool writeAll(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return false;
        done += written;
    }
    return true;
}

SystemFailure writeInPlace(const NativePath &path, const QByteArray &bytes)
{
    Descriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (!file.isOpen() || !writeAll(file.get(), bytes) || !file.close())
        return causeOf(errno);
    return std::nullopt;
}

mode_t permissionsOfANewFile()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// An access list (system.posix_acl_access), a security label or a user's note
// belongs to the old file and would not pass to a new one. A file system without
// such attributes has none to lose; one that cannot tell is taken to have some.
bool carriesExtendedAttributes(const NativePath &path)
{
    const ssize_t size = ::llistxattr(path.c_str(), nullptr, 0);
    return size > 0 || (size < 0 && errno != ENOTSUP);
}

// A new file put in the old one's place is the same to everyone only if it has
// the old one's owner and group, which only they can give it, carries nothing
// beyond its mode bits, and the old one has no other name that would keep the
// old bytes.
bool replacingKeepsTheFile(const NativePath &path, struct stat &old, bool &exists)
{
    exists = ::lstat(path.c_str(), &old) == 0;
    if (!exists)
        return true;
    return S_ISREG(old.st_mode) && old.st_nlink == 1 && old.st_uid == ::geteuid() && old.st_gid == ::getegid()
        && !carriesExtendedAttributes(path);
}

} // namespace

SystemFailure readWholeFile(const NativePath &path, QByteArray &bytes)
{
    bytes.clear();
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.isOpen())
        return causeOf(errno);
    char chunk[4096];
    for (;;) {
        const ssize_t got = ::read(file.get(), chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return causeOf(errno);
        if (got == 0)
            return std::nullopt;
        bytes.append(chunk, got);
    }
}

SystemFailure writeWholeFile(const NativePath &path, const QByteArray &bytes)
{
    struct stat old = {};
    bool exists = false;
    if (!replacingKeepsTheFile(path, old, exists))
        return writeInPlace(path, bytes);

    // A hidden name beside the file, so that the rename stays in one file system.
    std::error_code noCurrentFolder;
    const NativePath absolute = std::filesystem::absolute(path, noCurrentFolder);
    std::string temporary =
        (absolute.parent_path() / ("." + absolute.filename().native() + ".XXXXXX")).native();
    Descriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
    // A folder that takes no new file may still let the file itself be written.
    if (!file.isOpen())
        return writeInPlace(path, bytes);

    const mode_t permissions = exists ? old.st_mode & 07777 : permissionsOfANewFile();
    if (::fchmod(file.get(), permissions) != 0 || !writeAll(file.get(), bytes) || ::fsync(file.get()) != 0
        || !file.close() || ::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return causeOf(error);
    }
    return std::nullopt;
}

QString accessDeniedCause()
{
    return causeOf(EACCES);
}

} // namespace tovrik
