// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "SystemFile.h"

#include <QByteArray>

#include <cstdint>
#include <optional>
#include <utility>

// The calls SystemFile.cpp makes of the system to read and write a file, one file
// per system (FileEngine_posix.cpp, FileEngine_windows.cpp). They report what the
// system did and said; what to do about it is decided in SystemFile.cpp alone.
namespace tovrik::engine {

// What lies at a path already, as far as putting a new file in its place goes.
struct ExistingFile {
    bool exists = false;
    // A file (not a folder) that nobody may write.
    bool markedReadOnly = false;
    // What a new file put in its place would not carry over, each as far as this
    // system's own replacement loses it.
    bool notAPlainFile = false;             // a folder, a symbolic link, a device
    bool hasOtherNames = false;             // hard links, which would keep the old bytes
    bool ownedByAnother = false;            // another owner or group, which only they can give
    bool carriesExtendedAttributes = false; // an access list, a security label, a user's note
    // Its mode bits or attributes, for the system to give the new file again.
    std::uint32_t systemBits = 0;
};

ExistingFile inspect(const NativePath &path);

// An open file, closed when it goes. A call that returns false leaves the system's
// words for the cause to lastFailure().
class File {
public:
    File() = default;
    explicit File(std::intptr_t handle) : m_handle(handle) {}
    File(File &&other) noexcept : m_handle(std::exchange(other.m_handle, kClosed)) {}
    ~File();
    File &operator=(File &&) = delete;
    File(const File &) = delete;
    File &operator=(const File &) = delete;

    bool isOpen() const { return m_handle != kClosed; }
    std::intptr_t handle() const { return m_handle; }

    // False for a device, a pipe or a socket: what they give need have no end, and
    // may never come.
    bool holdsStoredBytes() const;
    // The number of bytes read into the buffer, 0 at the end, -1 on failure.
    qsizetype read(char *buffer, qsizetype capacity);
    bool writeAll(const QByteArray &bytes);
    // Gives a new file the permissions of the one it is to replace, or those a new
    // file gets where there is none.
    bool takePermissionsOf(const ExistingFile &old);
    // Onto the disk, so that a crash after the replacement finds the new bytes.
    bool flush();
    bool close();

private:
    // A descriptor's and a handle's "none" alike.
    static constexpr std::intptr_t kClosed = -1;
    std::intptr_t m_handle = kClosed;
};

// For reading: other programs may read the file meanwhile, but not write it. Opening
// waits for nobody, not even at a pipe that has no writer.
File openToRead(const NativePath &path);
// For writing where it is, created or emptied: no other program may open it meanwhile.
// A pipe nobody reads is refused, not waited on.
File openInPlace(const NativePath &path);

// The system's refusal to write an existing file at all, asked before anything is
// made: another program holds it open, or its security keeps this user out.
SystemFailure refusalToWrite(const NativePath &path);

// A new file in the target's folder, so that it can take the target's place in one
// step; its file is not open where it was made but could not be opened for writing.
struct Temporary {
    NativePath path;
    File file;
};
// None where the folder takes no new file.
std::optional<Temporary> createTemporaryBeside(const NativePath &absoluteTarget);

enum class Replacement {
    Done,
    Failed,          // the old file is as it was
    NotForThisFile,  // the old file is as it was, and the system replaces no file like it
    OldFileGone,     // the old file is gone, and the new bytes wait under the temporary's name
};
Replacement replace(const NativePath &target, const NativePath &temporary, const ExistingFile &old);

bool removeFile(const NativePath &path);

// The system's own words for why its last call on this thread failed, and for a
// write that its permissions refuse.
QString lastFailure();
QString accessDenied();

} // namespace tovrik::engine
