// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "NativePath.h"

#include <QByteArray>
#include <QString>

namespace tovrik::test {

// "ä" as the system itself encodes it in its legacy code page (the ANSI code page
// on Windows, UTF-8 elsewhere), worked out without Qt.
QByteArray umlautInSystemCodePage();

// The system's own words, without Qt, for the causes the difficulty file meets.
enum class Cause { Missing, FolderMissing, IsAFolder, AccessDenied, HeldByAnother, NobodyReads };
QString systemCause(Cause cause);

// What may stand at a file's name without holding stored bytes: a pipe with nobody
// at its other end, a link to a device that never ends, a socket.
enum class NoStoredFile { Fifo, LinkToZero, LinkToRandom, Socket };
// False where the system makes no such thing at a file's name.
bool makeNoStoredFile(const QString &path, NoStoredFile kind);
// A device by its own name, which any program may open.
QString aDevice();

// How another program may hold a file open on Windows.
enum class HoldKind {
    Exclusive,              // nobody else may read, write, replace or delete it
    WritingAllowingReaders, // it writes, others may only read
};

// Holds a file open as another program can on Windows. Other systems have no such
// lock, and nothing is held there.
class HeldByAnotherProgram {
public:
    HeldByAnotherProgram(const QString &path, HoldKind kind);
    ~HeldByAnotherProgram();
    HeldByAnotherProgram(const HeldByAnotherProgram &) = delete;
    HeldByAnotherProgram &operator=(const HeldByAnotherProgram &) = delete;

    bool isHeld() const { return m_handle != nullptr; }
    void release();

private:
    void *m_handle = nullptr;
};

// A second name of the same file.
bool makeHardLink(const QString &existing, const QString &newName);
// Which file a path names (its device and number); empty for none. Two paths with
// one identity name the same file; a replaced file has a new one.
QString identityOf(const QString &path);

// The file's owner as the system records it, and a way to give it to another user
// (root only); false where the system has no owners or the change is not allowed.
bool giveToAnotherUser(const QString &path);
QString ownerOf(const QString &path);

// What a file may carry beyond its bytes and mode bits: an access list entry that
// lets user nobody write it, and a note of its own (an extended attribute). False
// where the system or its file system keeps neither.
bool grantAnotherUserWriting(const QString &path);
bool attachNote(const QString &path);
// Every extended attribute of the file with its value, the access list among them.
QByteArray extendedAttributesOf(const QString &path);

// A folder in the given one whose name is Latin-1 bytes ("M\xfcller"), which a
// UTF-8 system cannot decode; empty where names are UTF-16 and always decode.
NativePath makeUndecodableFolder(const QString &parent);

// Windows' hidden attribute; false where there is none.
bool markHidden(const QString &path);
bool isMarkedHidden(const QString &path);

// A folder in which no new file may be made while its files may still be written:
// its write permission taken (for root, which passes permission checks, the folder
// is made immutable). Undone when it goes. isLocked() is false where the system
// cannot do this for this user.
class LockedFolder {
public:
    explicit LockedFolder(const QString &path);
    ~LockedFolder();
    LockedFolder(const LockedFolder &) = delete;
    LockedFolder &operator=(const LockedFolder &) = delete;

    bool isLocked() const { return m_locked; }

private:
    QString m_path;
    bool m_locked = false;
    bool m_immutable = false;
};

} // namespace tovrik::test
