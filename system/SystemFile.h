// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "NativePath.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace tovrik {

// What the operating system said when a file operation failed: its own words for
// the cause, in its own language. Empty when the operation succeeded.
using SystemFailure = std::optional<QString>;

// Reads the whole file. While it is open, other programs may read it but not write
// it; a file that another program holds open for writing is not opened at all.
[[nodiscard]] SystemFailure readWholeFile(const NativePath &path, QByteArray &bytes);

// Leaves the file holding exactly these bytes, as creating it anew (or emptying the
// existing one) and writing would: same owner, permissions and identity, other
// names of it included. Where replacing the file keeps all of that, the bytes go
// into a new file first and it takes the old one's place, so that a failure at any
// point leaves the old file whole; otherwise the file is written where it is. A file
// marked read-only is refused, even to an administrator.
// Not QSaveFile: it cannot keep a file's owner, other names or access list, nor
// replace through ReplaceFileW, and it reports in English.
[[nodiscard]] SystemFailure writeWholeFile(const NativePath &path, const QByteArray &bytes);

} // namespace tovrik
