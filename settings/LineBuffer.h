// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tovrik {

// Text encodings of the difficulty file, chosen by its first bytes.
enum class TextEncoding {
    Plain,   // no byte-order mark: the system's legacy code page (UTF-8 outside Windows)
    Utf8,    // EF BB BF
    Utf16LE, // FF FE
    Utf16BE, // FE FF
};

// The lines of the difficulty file between reading and writing (Memo1). It
// remembers the encoding of the last read, so the file is written back in it.
class LineBuffer {
public:
    // Decodes bytes (mark, NUL removal, CR LF / CR / LF) into lines and records the encoding.
    void load(const QByteArray &bytes);
    // The lines joined by CR LF, encoded in the recorded encoding, mark first.
    QByteArray save() const;

    void clear() { m_lines.clear(); }
    void append(const QString &line) { m_lines.append(line); }
    const QStringList &lines() const { return m_lines; }
    TextEncoding encoding() const { return m_encoding; }

private:
    QStringList m_lines;
    TextEncoding m_encoding = TextEncoding::Plain;
};

} // namespace tovrik
