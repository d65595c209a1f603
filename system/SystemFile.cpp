// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

// When a file is replaced whole and when it is written in place, decided once for
// every system; FileEngine_<system>.cpp makes the calls.
#include "SystemFile.h"

#include "FileEngine.h"

#include <system_error>

namespace tovrik {

using namespace engine;

namespace {

SystemFailure writeInPlace(const NativePath &path, const QByteArray &bytes)
{
    File file = openInPlace(path);
    if (!file.isOpen() || !file.writeAll(bytes) || !file.close())
        return lastFailure();
    return std::nullopt;
}

// A new file put in the old one's place is the same to everyone only if it carries
// all that the old one did, and the old one has no other name that would keep the
// old bytes.
bool replacingKeepsTheFile(const ExistingFile &old)
{
    return !old.exists
        || !(old.notAPlainFile || old.hasOtherNames || old.ownedByAnother || old.carriesExtendedAttributes);
}

// The bytes go into a temporary beside the file, which then takes its place.
SystemFailure replaceWhole(const NativePath &path, const QByteArray &bytes, const ExistingFile &old)
{
    std::error_code noCurrentFolder;
    std::optional<Temporary> temporary = createTemporaryBeside(std::filesystem::absolute(path, noCurrentFolder));
    // A folder that takes no new file may still let the file itself be written.
    if (!temporary)
        return writeInPlace(path, bytes);

    // The system's words for the failure, before the temporary goes; an open file
    // cannot be removed on every system.
    const auto abandon = [&temporary] {
        const SystemFailure failure = lastFailure();
        if (temporary->file.isOpen())
            temporary->file.close();
        removeFile(temporary->path);
        return failure;
    };
    File &file = temporary->file;
    if (!file.isOpen() || !file.takePermissionsOf(old) || !file.writeAll(bytes) || !file.flush() || !file.close())
        return abandon();
    switch (replace(path, temporary->path, old)) {
    case Replacement::Done:
        return std::nullopt;
    case Replacement::Failed:
        break;
    case Replacement::NotForThisFile:
        // Where the file may be written but not replaced, it is written where it is.
        removeFile(temporary->path);
        return writeInPlace(path, bytes);
    case Replacement::OldFileGone:
        return lastFailure();
    }
    return abandon();
}

} // namespace

SystemFailure readWholeFile(const NativePath &path, QByteArray &bytes)
{
    bytes.clear();
    File file = openToRead(path);
    if (!file.isOpen())
        return lastFailure();
    // A link to /dev/zero would be read until memory runs out.
    if (!file.holdsStoredBytes())
        return QStringLiteral("Das ist keine reguläre Datei, sondern ein Gerät oder eine Pipe");
    char chunk[4096];
    for (;;) {
        const qsizetype got = file.read(chunk, sizeof chunk);
        if (got < 0)
            return lastFailure();
        if (got == 0)
            return std::nullopt;
        bytes.append(chunk, got);
    }
}

SystemFailure writeWholeFile(const NativePath &path, const QByteArray &bytes)
{
    const ExistingFile old = inspect(path);
    // Replacing a file needs no write permission on it, and an administrator passes
    // every permission check, so a file marked read-only is refused by its mark.
    if (old.markedReadOnly)
        return accessDenied();
    if (!replacingKeepsTheFile(old))
        return writeInPlace(path, bytes);
    if (old.exists) {
        if (const SystemFailure refusal = refusalToWrite(path))
            return refusal;
    }
    return replaceWhole(path, bytes, old);
}

} // namespace tovrik
