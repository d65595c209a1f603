// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

namespace tovrik::reference {

// Writes the bytes as the difficulty file at filePath, reads it the way a start
// does (SchwierigkeitLesen) and compares everything the reading produced (the
// delay and slider or the exact error, the buffer's lines and encoding) with a
// model of the file rules that decodes no character beyond ASCII. Returns what
// disagreed, or an empty text.
QString readingDisagreement(const QByteArray &bytes, const QString &filePath);

} // namespace tovrik::reference
