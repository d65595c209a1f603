// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

namespace tovrik::test {

// "ä" as the system itself encodes it in its legacy code page (the ANSI code page
// on Windows, UTF-8 elsewhere), worked out without Qt.
QByteArray umlautInSystemCodePage();

// Holds a file open as another program can on Windows: while it lives, nobody
// else may read, write, replace or delete the file. Other systems have no such
// lock, and nothing is held there.
class ExclusiveHold {
public:
    explicit ExclusiveHold(const QString &path);
    ~ExclusiveHold();
    ExclusiveHold(const ExclusiveHold &) = delete;
    ExclusiveHold &operator=(const ExclusiveHold &) = delete;

    bool isHeld() const { return m_handle != nullptr; }
    void release();

private:
    void *m_handle = nullptr;
};

} // namespace tovrik::test
