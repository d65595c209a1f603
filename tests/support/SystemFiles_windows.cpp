// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SystemFiles.h"

#include <QDir>

#include <qt_windows.h>

#include <string>

namespace tovrik::test {

namespace {

// Carries out the shared test helpers with Win32 calls, which take UTF-16 paths with backslashes.
// System messages, holds on a file, hard links, file identity and the hidden mark are real here;
// helpers for things that are not offered answer false or empty, so a caller can tell that the
// state was not made. Only a hold keeps something between calls, its open handle, which lasts
// until release() or the destructor.
std::wstring native(const QString &path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

QString formatted(DWORD error)
{
    wchar_t *text = nullptr;
    // The system allocates the buffer and stores its address in text, hence the cast and the
    // LocalFree below. Inserts are ignored because no arguments are passed for placeholders such
    // as %1.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        error, 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    const QString cause = QString::fromWCharArray(text, int(length));
    LocalFree(text);
    return cause;
}

} // namespace

QByteArray umlautInSystemCodePage()
{
    const wchar_t umlaut[] = L"\u00E4";
    char bytes[8] = {};
    // The length 1 leaves out the terminating zero, so size counts only the letter's bytes: one
    // (E4) under code page 1252, two (C3 A4) under UTF-8.
    const int size = WideCharToMultiByte(CP_ACP, 0, umlaut, 1, bytes, sizeof bytes, nullptr, nullptr);
    return QByteArray(bytes, size);
}

QString systemCause(Cause cause)
{
    switch (cause) {
    case Cause::Missing:
        return formatted(ERROR_FILE_NOT_FOUND);
    case Cause::FolderMissing:
        return formatted(ERROR_PATH_NOT_FOUND);
    // Opening a folder as if it were a file is refused on Windows with access denied, so both
    // causes share its words.
    case Cause::IsAFolder:
    case Cause::AccessDenied:
        return formatted(ERROR_ACCESS_DENIED);
    case Cause::HeldByAnother:
        return formatted(ERROR_SHARING_VIOLATION);
    case Cause::NobodyReads:
        return formatted(ERROR_PIPE_NOT_CONNECTED);
    }
    return {};
}

// A file's name is no place for a pipe or a device here, and a link to one is
// refused to a user without the right to make links.
bool makeNoStoredFile(const QString &, NoStoredFile)
{
    return false;
}

QString aDevice()
{
    // A reserved name that opens the null device whatever the current folder is.
    return QStringLiteral("NUL");
}

HeldByAnotherProgram::HeldByAnotherProgram(const QString &path, HoldKind kind)
{
    if (path.isEmpty())
        return;
    const bool exclusive = kind == HoldKind::Exclusive;
    // Share mode 0 shuts out every other open for reading, writing or deleting. With
    // FILE_SHARE_READ others may read, but only if their own share mode permits the writing
    // already going on here; otherwise they too get a sharing violation.
    HANDLE handle = CreateFileW(native(path).c_str(), exclusive ? GENERIC_READ : GENERIC_WRITE,
                                exclusive ? 0 : FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                nullptr);
    // A failed open returns INVALID_HANDLE_VALUE, which is not null; storing it would make
    // isHeld() true.
    if (handle != INVALID_HANDLE_VALUE)
        m_handle = handle;
}

HeldByAnotherProgram::~HeldByAnotherProgram()
{
    release();
}

void HeldByAnotherProgram::release()
{
    if (m_handle)
        CloseHandle(static_cast<HANDLE>(m_handle));
    // Cleared so that the destructor does not close the handle again after an early release().
    m_handle = nullptr;
}

bool makeHardLink(const QString &existing, const QString &newName)
{
    // The system call takes the new name first, the reverse of this function's order.
    return CreateHardLinkW(native(newName).c_str(), native(existing).c_str(), nullptr);
}

QString identityOf(const QString &path)
{
    // Asking for attributes only and sharing everything keeps this look from disturbing other
    // users of the file. Backup semantics let it open folders as well.
    HANDLE file = CreateFileW(native(path).c_str(), FILE_READ_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return {};
    BY_HANDLE_FILE_INFORMATION information = {};
    const bool read = GetFileInformationByHandle(file, &information);
    CloseHandle(file);
    if (!read)
        return {};
    // The file index is a 64-bit number in two halves, unique only within its volume, so the
    // serial number goes with it.
    return QStringLiteral("%1:%2:%3")
        .arg(information.dwVolumeSerialNumber)
        .arg(information.nFileIndexHigh)
        .arg(information.nFileIndexLow);
}

bool giveToAnotherUser(const QString &)
{
    return false;
}

QString ownerOf(const QString &)
{
    return {};
}

// A file's access list lives in its security descriptor here, which the system's
// own replacement keeps; there are no POSIX access lists or extended attributes.
bool grantAnotherUserWriting(const QString &)
{
    return false;
}

bool attachNote(const QString &)
{
    return false;
}

QByteArray extendedAttributesOf(const QString &)
{
    return {};
}

NativePath makeUndecodableFolder(const QString &)
{
    return {};
}

bool markHidden(const QString &path)
{
    const std::wstring name = native(path);
    const DWORD attributes = GetFileAttributesW(name.c_str());
    // The old attributes are kept and one bit is added, since the call sets them all at once.
    return attributes != INVALID_FILE_ATTRIBUTES && SetFileAttributesW(name.c_str(), attributes | FILE_ATTRIBUTE_HIDDEN);
}

bool isMarkedHidden(const QString &path)
{
    const DWORD attributes = GetFileAttributesW(native(path).c_str());
    // The failure value has all bits set, the hidden one among them, so without the first test a
    // missing file would count as hidden.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_HIDDEN);
}

// Folder permissions are access control lists here, which the tests do not change.
LockedFolder::LockedFolder(const QString &path) : m_path(path) {}

// The constructor changes nothing and isLocked() stays false, so there is nothing to undo.
LockedFolder::~LockedFolder() = default;

} // namespace tovrik::test
