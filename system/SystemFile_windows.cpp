// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SystemFile.h"

#include <qt_windows.h>

#include <string>
#include <system_error>
#include <utility>

namespace tovrik {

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

class Handle {
public:
    explicit Handle(HANDLE handle) : m_handle(handle) {}
    ~Handle()
    {
        if (isOpen())
            CloseHandle(m_handle);
    }
    Handle(const Handle &) = delete;
    Handle &operator=(const Handle &) = delete;

    HANDLE get() const { return m_handle; }
    bool isOpen() const { return m_handle != INVALID_HANDLE_VALUE; }
    bool close() { return CloseHandle(std::exchange(m_handle, INVALID_HANDLE_VALUE)) != 0; }

private:
    HANDLE m_handle;
};

bool writeAll(HANDLE file, const QByteArray &bytes)
{
    DWORD written = 0;
    return WriteFile(file, bytes.constData(), DWORD(bytes.size()), &written, nullptr)
        && written == DWORD(bytes.size());
}

// Opening without replacing keeps the file's attributes, security and streams;
// nobody else may open it meanwhile.
SystemFailure writeInPlace(const std::wstring &path, const QByteArray &bytes)
{
    Handle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.isOpen() || !SetEndOfFile(file.get()) || !writeAll(file.get(), bytes) || !file.close())
        return causeOf(GetLastError());
    return std::nullopt;
}

// ReplaceFileW keeps the old file's access list, attributes and streams, but the
// other names of a file with hard links would keep the old bytes.
bool hasOtherNames(const std::wstring &path)
{
    Handle file(CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION information = {};
    return file.isOpen() && GetFileInformationByHandle(file.get(), &information) && information.nNumberOfLinks > 1;
}

} // namespace

SystemFailure readWholeFile(const NativePath &path, QByteArray &bytes)
{
    bytes.clear();
    Handle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.isOpen())
        return causeOf(GetLastError());
    char chunk[4096];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(file.get(), chunk, sizeof chunk, &got, nullptr))
            return causeOf(GetLastError());
        if (got == 0)
            return std::nullopt;
        bytes.append(chunk, qsizetype(got));
    }
}

SystemFailure writeWholeFile(const NativePath &path, const QByteArray &bytes)
{
    const std::wstring &target = path.native();
    const DWORD attributes = GetFileAttributesW(target.c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (exists && ((attributes & FILE_ATTRIBUTE_DIRECTORY) || hasOtherNames(target)))
        return writeInPlace(target, bytes);
    if (exists) {
        // A file that another program holds open, or that may not be written, is
        // refused as the write in place would find it, before anything is made.
        Handle probe(CreateFileW(target.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                 nullptr));
        if (!probe.isOpen())
            return causeOf(GetLastError());
    }

    wchar_t temporary[MAX_PATH + 1] = {};
    std::error_code noCurrentFolder;
    const std::wstring folder = std::filesystem::absolute(path, noCurrentFolder).parent_path().native();
    // A folder that takes no new file may still let the file itself be written.
    if (!GetTempFileNameW(folder.c_str(), L"tov", 0, temporary))
        return writeInPlace(target, bytes);

    Handle file(CreateFileW(temporary, GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.isOpen() || !writeAll(file.get(), bytes) || !FlushFileBuffers(file.get()) || !file.close()) {
        const DWORD error = GetLastError();
        DeleteFileW(temporary);
        return causeOf(error);
    }
    if (!exists) {
        if (MoveFileExW(temporary, target.c_str(), MOVEFILE_WRITE_THROUGH))
            return std::nullopt;
        const DWORD error = GetLastError();
        DeleteFileW(temporary);
        return causeOf(error);
    }
    if (ReplaceFileW(target.c_str(), temporary, nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) {
        // Its security and streams came along; its attributes are set again, since
        // not every implementation of the call carries them over. The bytes are in
        // place either way, so a refusal here does not fail the write.
        constexpr DWORD settable = FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED
            | FILE_ATTRIBUTE_OFFLINE | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_TEMPORARY;
        SetFileAttributesW(target.c_str(), (attributes & settable) ? attributes & settable : FILE_ATTRIBUTE_NORMAL);
        return std::nullopt;
    }
    // The old file is gone already, and the new bytes wait under the temporary name.
    if (GetLastError() == ERROR_UNABLE_TO_MOVE_REPLACEMENT) {
        if (MoveFileExW(temporary, target.c_str(), MOVEFILE_WRITE_THROUGH))
            return std::nullopt;
        return causeOf(GetLastError());
    }
    // Where the file may be written but not replaced, it is written where it is.
    DeleteFileW(temporary);
    return writeInPlace(target, bytes);
}

QString accessDeniedCause()
{
    return causeOf(ERROR_ACCESS_DENIED);
}

} // namespace tovrik
