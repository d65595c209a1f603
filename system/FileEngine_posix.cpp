// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FileEngine.h"

#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace tovrik::engine {

namespace {

QString causeOf(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

int descriptorOf(const File &file)
{
    return static_cast<int>(file.handle());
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

} // namespace

ExistingFile inspect(const NativePath &path)
{
    ExistingFile file;
    struct stat status = {};
    // A link is marked by the file it leads to, which a write through it reaches.
    if (::stat(path.c_str(), &status) == 0)
        file.markedReadOnly = !S_ISDIR(status.st_mode) && (status.st_mode & 0222) == 0;
    file.exists = ::lstat(path.c_str(), &status) == 0;
    if (!file.exists)
        return file;
    file.notAPlainFile = !S_ISREG(status.st_mode);
    file.hasOtherNames = status.st_nlink > 1;
    file.ownedByAnother = status.st_uid != ::geteuid() || status.st_gid != ::getegid();
    file.carriesExtendedAttributes = carriesExtendedAttributes(path);
    file.systemBits = status.st_mode & 07777;
    return file;
}

File::~File()
{
    if (isOpen())
        ::close(descriptorOf(*this));
}

bool File::holdsStoredBytes() const
{
    struct stat status = {};
    // A folder counts: reading it fails with the system's own words.
    return ::fstat(descriptorOf(*this), &status) == 0 && (S_ISREG(status.st_mode) || S_ISDIR(status.st_mode));
}

qsizetype File::read(char *buffer, qsizetype capacity)
{
    for (;;) {
        const ssize_t got = ::read(descriptorOf(*this), buffer, size_t(capacity));
        if (got >= 0 || errno != EINTR)
            return got;
    }
}

bool File::writeAll(const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(descriptorOf(*this), bytes.constData() + done, size_t(bytes.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return false;
        done += written;
    }
    return true;
}

bool File::takePermissionsOf(const ExistingFile &old)
{
    return ::fchmod(descriptorOf(*this), old.exists ? mode_t(old.systemBits) : permissionsOfANewFile()) == 0;
}

bool File::flush()
{
    return ::fsync(descriptorOf(*this)) == 0;
}

// The first failure of close() counts as the write's.
bool File::close()
{
    return ::close(static_cast<int>(std::exchange(m_handle, kClosed))) == 0;
}

File openToRead(const NativePath &path)
{
    // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come. A
    // plain file reads the same either way.
    return File(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
}

File openInPlace(const NativePath &path)
{
    // O_NONBLOCK: a FIFO without a reader fails at once (ENXIO) instead of waiting.
    return File(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0666));
}

// No program can hold a file against others here, and its mode bits were asked.
SystemFailure refusalToWrite(const NativePath &)
{
    return std::nullopt;
}

std::optional<Temporary> createTemporaryBeside(const NativePath &absoluteTarget)
{
    // A hidden name, made unique where mkostemp replaces the six X.
    std::string name =
        (absoluteTarget.parent_path() / ("." + absoluteTarget.filename().native() + ".XXXXXX")).native();
    const int descriptor = ::mkostemp(name.data(), O_CLOEXEC);
    if (descriptor < 0)
        return std::nullopt;
    return Temporary{name, File(descriptor)};
}

Replacement replace(const NativePath &target, const NativePath &temporary, const ExistingFile &)
{
    return ::rename(temporary.c_str(), target.c_str()) == 0 ? Replacement::Done : Replacement::Failed;
}

bool removeFile(const NativePath &path)
{
    return ::unlink(path.c_str()) == 0;
}

QString lastFailure()
{
    return causeOf(errno);
}

QString accessDenied()
{
    return causeOf(EACCES);
}

} // namespace tovrik::engine
