// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "SystemFiles.h"

#include <QByteArray>
#include <QMap>
#include <QMetaType>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace tovrik::test {

// A file's whole bytes, written or read by Qt; empty where there is none.
bool writeBytes(const QString &path, const QByteArray &bytes);
QByteArray readBytes(const QString &path);

// What stands at the difficulty file's name in a test's folder.
enum class FileFixture {
    Missing,           // nothing
    MissingFolder,     // nothing, and no folder either
    Ordinary,          // a file the user may read and write
    FolderInPlace,     // a folder of that name
    Unreadable,        // a file its user may write but not read
    ReadOnly,          // a file nobody may write
    HeldExclusive,     // held open by another program that lets nobody in
    HeldForWriting,    // held open for writing by another program, others may read
    Fifo,              // a pipe nobody writes or reads
    LinkToZero,        // a symbolic link to /dev/zero
    LinkToRandom,      // a symbolic link to /dev/urandom
    Socket,            // a socket nobody listens on
    Device,            // a device by its own name, outside the folder
    OwnPermissions,    // a file readable for its group, not for others
    HardLink,          // a file with a second name in the folder
    AnotherOwner,      // a file of another user
    Hidden,            // a file marked hidden
    AccessList,        // a file whose access list lets another user write it
    ExtendedAttribute, // a file carrying a note of its own
    InLockedFolder,    // a writable file in a folder its user may not write
};

// Every entry of a folder with its bytes, to see that a failed write changed nothing.
using FolderContents = QMap<QString, QByteArray>;
FolderContents contentsOf(const QString &folder);

// Makes one fixture in a new temporary folder, with the given bytes where it is a
// file. What another program holds or a locked folder keeps out comes last, after
// the folder's contents were taken; it goes first, the folder last.
class MadeFile {
public:
    MadeFile(FileFixture kind, const QByteArray &bytes);
    ~MadeFile();
    MadeFile(const MadeFile &) = delete;
    MadeFile &operator=(const MadeFile &) = delete;

    QString folder() const { return m_folder.path(); }
    // Where the game is told the file lies, in Qt's spelling.
    const QString &path() const { return m_path; }
    // The second name of a HardLink.
    QString secondName() const;
    // Why this system or this user cannot make it; null where it was made.
    const char *unavailable() const { return m_unavailable; }
    // False where the folder or a step that every system takes failed.
    bool isMade() const { return !m_broken; }
    // The folder as it was before another program's hold or the lock.
    const FolderContents &contentsBefore() const { return m_before; }
    // Lets the other program go, so that the folder can be looked at again.
    void release();

private:
    QTemporaryDir m_folder;
    QString m_path;
    const char *m_unavailable = nullptr;
    bool m_broken = false;
    FolderContents m_before;
    std::unique_ptr<HeldByAnotherProgram> m_hold;
    std::unique_ptr<LockedFolder> m_lock;
};

} // namespace tovrik::test

Q_DECLARE_METATYPE(tovrik::test::FileFixture)
