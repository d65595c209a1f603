// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

// libFuzzer target: any bytes as the difficulty file, read as a start reads it,
// checked against the model of the file rules. A disagreement aborts, so libFuzzer
// keeps the input as a crash.
#include "ReadingOracle.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// A memory file system where there is one: the file is rewritten for every input,
// and on a disk that would cost more than the reading under test.
QString temporaryRoot()
{
    const QString memory = QStringLiteral("/dev/shm");
    return QFileInfo(memory).isDir() && QFileInfo(memory).isWritable() ? memory : QDir::tempPath();
}

QString &filePath()
{
    // Lives until the fuzzer exits; one file, rewritten for every input.
    static QTemporaryDir dir(QDir(temporaryRoot()).filePath(QStringLiteral("tovrik-fuzz-XXXXXX")));
    static QString path = QDir(dir.path()).filePath(QStringLiteral("difficulty.txt"));
    if (!dir.isValid()) {
        std::fprintf(stderr, "no temporary directory: %s\n", qPrintable(dir.errorString()));
        std::abort();
    }
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const QString disagreement = tovrik::reference::readingDisagreement(bytes, filePath());
    if (!disagreement.isEmpty()) {
        std::fprintf(stderr, "reading %s: %s\n", bytes.toHex(' ').constData(), qPrintable(disagreement));
        std::abort();
    }
    return 0;
}
