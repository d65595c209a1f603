// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FileEngine.h"

#include <qt_windows.h>

namespace tovrik::engine {

namespace {

QString causeOf(DWORD error)
{
    wchar_t *text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        error, 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    QString cause = length ? QString::fromWCharArray(text, int(length)).trimmed()
                           : QStringLiteral("Fehler %1").arg(error);
    LocalFree(text);
    return cause;
}

HANDLE handleOf(const File &file)
{
    return reinterpret_cast<HANDLE>(file.handle());
}

File fileOf(HANDLE handle)
{
    return File(reinterpret_cast<std::intptr_t>(handle));
}

// ReplaceFileW keeps the old file's access list, attributes and streams, but the
// other names of a file with hard links would keep the old bytes.
bool hasOtherNames(const NativePath &path)
{
    const File file = fileOf(CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION information = {};
    return file.isOpen() && GetFileInformationByHandle(handleOf(file), &information) && information.nNumberOfLinks > 1;
}

} // namespace

// The owner is not asked: the replacement takes the player's, and comparing owners
// under Wine found the player's own file another's, so every file was written in place.
ExistingFile inspect(const NativePath &path)
{
    ExistingFile file;
    const DWORD attributes = GetFileAttributesW(path.c_str());
    file.exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (!file.exists)
        return file;
    file.notAPlainFile = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    file.markedReadOnly = !file.notAPlainFile && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
    file.hasOtherNames = !file.notAPlainFile && hasOtherNames(path);
    file.systemBits = attributes;
    return file;
}

File::~File()
{
    if (isOpen())
        CloseHandle(handleOf(*this));
}

// A console, the NUL device or a pipe; a folder is never opened to be read.
bool File::holdsStoredBytes() const
{
    return GetFileType(handleOf(*this)) == FILE_TYPE_DISK;
}

qsizetype File::read(char *buffer, qsizetype capacity)
{
    DWORD got = 0;
    return ReadFile(handleOf(*this), buffer, DWORD(capacity), &got, nullptr) ? qsizetype(got) : -1;
}

bool File::writeAll(const QByteArray &bytes)
{
    DWORD written = 0;
    return WriteFile(handleOf(*this), bytes.constData(), DWORD(bytes.size()), &written, nullptr)
        && written == DWORD(bytes.size());
}

// A new file takes its folder's access list; replacing an old one keeps the old one's.
bool File::takePermissionsOf(const ExistingFile &)
{
    return true;
}

bool File::flush()
{
    return FlushFileBuffers(handleOf(*this));
}

bool File::close()
{
    return CloseHandle(reinterpret_cast<HANDLE>(std::exchange(m_handle, kClosed)));
}

File openToRead(const NativePath &path)
{
    return fileOf(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
}

// Opening without replacing keeps the file's attributes, security and streams.
File openInPlace(const NativePath &path)
{
    File file = fileOf(
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.isOpen() || SetEndOfFile(handleOf(file)))
        return file;
    const DWORD error = GetLastError();
    file.close();
    SetLastError(error);
    return File();
}

// Refused as the write in place would find it.
SystemFailure refusalToWrite(const NativePath &path)
{
    const File probe = fileOf(
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!probe.isOpen())
        return lastFailure();
    return std::nullopt;
}

std::optional<Temporary> createTemporaryBeside(const NativePath &absoluteTarget)
{
    wchar_t name[MAX_PATH + 1] = {};
    if (!GetTempFileNameW(absoluteTarget.parent_path().c_str(), L"tov", 0, name))
        return std::nullopt;
    // Made and closed already; opened again for writing, by this program alone.
    return Temporary{name, fileOf(CreateFileW(name, GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING,
                                              FILE_ATTRIBUTE_NORMAL, nullptr))};
}

Replacement replace(const NativePath &target, const NativePath &temporary, const ExistingFile &old)
{
    if (!old.exists)
        return MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH) ? Replacement::Done
                                                                                     : Replacement::Failed;
    if (ReplaceFileW(target.c_str(), temporary.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                     nullptr)) {
        // Its security and streams came along; its attributes are set again, since
        // not every implementation of the call carries them over. The bytes are in
        // place either way, so a refusal here does not fail the write.
        constexpr DWORD settable = FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED
            | FILE_ATTRIBUTE_OFFLINE | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_TEMPORARY;
        const DWORD attributes = old.systemBits & settable;
        SetFileAttributesW(target.c_str(), attributes ? attributes : FILE_ATTRIBUTE_NORMAL);
        return Replacement::Done;
    }
    if (GetLastError() == ERROR_UNABLE_TO_MOVE_REPLACEMENT)
        return MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH) ? Replacement::Done
                                                                                     : Replacement::OldFileGone;
    return Replacement::NotForThisFile;
}

bool removeFile(const NativePath &path)
{
    return DeleteFileW(path.c_str());
}

QString lastFailure()
{
    return causeOf(GetLastError());
}

QString accessDenied()
{
    return causeOf(ERROR_ACCESS_DENIED);
}

} // namespace tovrik::engine
