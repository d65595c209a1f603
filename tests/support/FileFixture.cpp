// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FileFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace tovrik::test {

namespace {

// Builds, in a folder of its own, the one file situation a test asks for, and gives plain helpers
// to write, read and list files. The constructor works in a fixed order: put something at the
// path, or leave it missing, then alter it, snapshot the folder, and last take a hold or lock the
// folder. A step that should work everywhere marks the fixture broken when it fails, while a
// situation the system or user cannot produce leaves a reason in m_unavailable instead.
constexpr const char *kNoSuchThing = "this system makes no such thing at a file's name";

// Must give a value for each kind in the constructor's makeNoStoredFile case, which dereferences
// the result unchecked. Other kinds give nullopt.
std::optional<NoStoredFile> noStoredFileFor(FileFixture kind)
{
    switch (kind) {
    case FileFixture::Fifo:
        return NoStoredFile::Fifo;
    case FileFixture::LinkToZero:
        return NoStoredFile::LinkToZero;
    case FileFixture::LinkToRandom:
        return NoStoredFile::LinkToRandom;
    case FileFixture::Socket:
        return NoStoredFile::Socket;
    default:
        return std::nullopt;
    }
}

} // namespace

// Replaces what the file held, since WriteOnly alone truncates. A failed open or a short write
// gives false.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A file that cannot be opened reads as empty, so the result alone does not tell the two apart.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

FolderContents contentsOf(const QString &folder)
{
    FolderContents entries;
    // System makes pipes and sockets show up in the listing, and Hidden does the same for hidden
    // names. Subfolders are listed but not entered.
    const auto filter = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    for (const QFileInfo &entry : QDir(folder).entryInfoList(filter)) {
        // A pipe is not opened: with nobody at its other end, that would wait for good.
        const QByteArray bytes = entry.isDir() ? QByteArray("<dir>")
            : entry.isFile()                   ? readBytes(entry.filePath())
                                               : QByteArray("<no stored bytes>");
        entries.insert(entry.fileName(), bytes);
    }
    return entries;
}

MadeFile::MadeFile(FileFixture kind, const QByteArray &bytes)
    : m_path(m_folder.filePath(QStringLiteral("difficulty.txt"))), m_broken(!m_folder.isValid())
{
    const QString folder = m_folder.path();
    // A step that every system takes.
    const auto need = [this](bool done) { m_broken = m_broken || !done; };
    switch (kind) {
    case FileFixture::Missing:
        break;
    case FileFixture::MissingFolder:
        // The folder "gone" is never created, so the path lacks its parent as well as the file.
        m_path = QDir(folder).filePath(QStringLiteral("gone/difficulty.txt"));
        break;
    case FileFixture::FolderInPlace:
        need(QDir(folder).mkdir(QStringLiteral("difficulty.txt")));
        break;
    case FileFixture::Device:
        m_path = aDevice();
        break;
    case FileFixture::Fifo:
    case FileFixture::LinkToZero:
    case FileFixture::LinkToRandom:
    case FileFixture::Socket:
        if (!makeNoStoredFile(m_path, *noStoredFileFor(kind)))
            m_unavailable = kNoSuchThing;
        break;
    default:
        // Every kind not named above starts as an ordinary file with the given bytes, which the
        // next switch may alter. Writing comes first because a read-only file would refuse it.
        need(writeBytes(m_path, bytes));
        break;
    }

    switch (kind) {
    case FileFixture::Unreadable:
        need(QFile::setPermissions(m_path, QFileDevice::WriteOwner));
        // Clearing the read bits does not stop root, so the outcome is tested rather than assumed.
        if (QFileInfo(m_path).isReadable())
            m_unavailable = "this user reads every file (root, or a system without read permissions)";
        break;
    case FileFixture::ReadOnly:
        need(QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
        break;
    case FileFixture::OwnPermissions:
        need(QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
        break;
    case FileFixture::HardLink:
        need(makeHardLink(m_path, secondName()));
        break;
    case FileFixture::AnotherOwner:
        if (!giveToAnotherUser(m_path))
            m_unavailable = "only root may give a file to another user, on a system that has owners";
        break;
    case FileFixture::Hidden:
        if (!markHidden(m_path))
            m_unavailable = "this system has no hidden attribute";
        break;
    case FileFixture::AccessList:
        if (!grantAnotherUserWriting(m_path))
            m_unavailable = "this system or its file system keeps no POSIX access lists";
        break;
    case FileFixture::ExtendedAttribute:
        if (!attachNote(m_path))
            m_unavailable = "this system or its file system keeps no extended attributes";
        break;
    default:
        break;
    }

    // Taken before any hold, because a file locked against readers would be recorded as empty. An
    // Unreadable file is already so by now and normally appears with empty bytes.
    m_before = contentsOf(folder);
    if (kind == FileFixture::HeldExclusive || kind == FileFixture::HeldForWriting) {
        m_hold = std::make_unique<HeldByAnotherProgram>(
            m_path, kind == FileFixture::HeldExclusive ? HoldKind::Exclusive : HoldKind::WritingAllowingReaders);
        if (!m_hold->isHeld())
            m_unavailable = "this system lets no program lock others out of a file";
    }
    if (kind == FileFixture::InLockedFolder) {
        // Locked last, once the file is in place and the snapshot is taken.
        m_lock = std::make_unique<LockedFolder>(folder);
        if (!m_lock->isLocked())
            m_unavailable = "this system cannot keep this user from making files in a folder";
    }
}

MadeFile::~MadeFile() = default;

QString MadeFile::secondName() const
{
    return m_folder.filePath(QStringLiteral("second name.txt"));
}

void MadeFile::release()
{
    // Kinds without a hold have nothing to let go, so the call does nothing for them. A locked
    // folder stays locked.
    if (m_hold)
        m_hold->release();
}

} // namespace tovrik::test
