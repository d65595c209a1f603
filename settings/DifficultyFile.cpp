// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DifficultyFile.h"

#include "Difficulty.h"
#include "Errors.h"
#include "IntegerText.h"
#include "SystemFile.h"

#include <QDir>
#include <QFileInfo>

namespace tovrik {

namespace {

// The path as the messages show it: absolute, with doubled separators and dot
// segments resolved, in the system's own separators.
QString messagePath(const NativePath &filePath)
{
    return QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(shownPath(filePath)).absoluteFilePath()));
}

// The system's cause reads as the end of our sentence, so its own full stop goes.
QString trimmedCause(QString cause)
{
    while (cause.endsWith(u' ') || cause.endsWith(u'.'))
        cause.chop(1);
    return cause;
}

QString openErrorMessage(const NativePath &filePath, const QString &cause)
{
    return QStringLiteral("Datei %1 kann nicht geöffnet werden. %2")
        .arg(messagePath(filePath), trimmedCause(cause));
}

QString createErrorMessage(const NativePath &filePath, const QString &cause)
{
    return QStringLiteral("Datei \"%1\" kann nicht erstellt werden. %2")
        .arg(messagePath(filePath), trimmedCause(cause));
}

} // namespace

NativePath difficultyFilePath(const NativePath &executableDir)
{
    return executableDir / "difficulty.txt";
}

QString difficultyText(int level)
{
    // The slider moves in whole steps within its range; the nearest level stands in
    // for anything else, so the file always holds a readable delay.
    return QString::number(levelAt(level).revealDelay.count());
}

Difficulty SchwierigkeitLesen(const NativePath &filePath, LineBuffer &lineBuffer)
{
    lineBuffer.clear();

    QByteArray bytes;
    if (const SystemFailure failure = readWholeFile(filePath, bytes))
        raise<EFOpenError>(openErrorMessage(filePath, *failure));

    lineBuffer.load(bytes);
    if (lineBuffer.lines().isEmpty())
        raise<EStringListError>(
            QStringLiteral("Listenindex außerhalb des gültigen Bereichs (0). TMemoLines ist leer"));

    const QString &difficultyString = lineBuffer.lines().first();
    const std::optional<std::int32_t> value = parseInteger(difficultyString);
    if (!value)
        raise<EConvertError>(QStringLiteral("'%1' ist kein gültiger Integerwert").arg(difficultyString));
    // A mismatch timer with no positive interval never fires, which would leave a
    // mismatched pair open for good.
    if (*value < 1) {
        raise<ERangeError>(
            QStringLiteral("Die Aufdeckzeit %1 ms in %2 ist ungültig; erlaubt sind 1 bis 2147483647 ms")
                .arg(*value)
                .arg(shownPath(filePath.filename())));
    }

    const std::chrono::milliseconds revealDelay(*value);
    return {revealDelay, sliderPositionFor(revealDelay)};
}

void SchwierigkeitSpeichern(int level, LineBuffer &lineBuffer, const NativePath &filePath)
{
    lineBuffer.clear();
    lineBuffer.append(difficultyText(level));
    const QByteArray bytes = lineBuffer.save();

    if (const SystemFailure failure = writeWholeFile(filePath, bytes))
        raise<EFCreateError>(createErrorMessage(filePath, *failure));
}

} // namespace tovrik
