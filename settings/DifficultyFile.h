// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "LineBuffer.h"
#include "NativePath.h"

#include <QString>

#include <chrono>
#include <optional>

namespace tovrik {

// What a start reads from the difficulty file.
struct Difficulty {
    std::chrono::milliseconds revealDelay;
    // The slider position of the level with this delay; any other delay leaves the
    // slider alone.
    std::optional<int> level;
};

// "difficulty.txt" in the given directory (the executable's).
NativePath difficultyFilePath(const NativePath &executableDir);

// The file text a new game writes for the level at a slider position: "5000",
// "2500" or "1000".
QString difficultyText(int level);

// Loads the file into the buffer and reads its first line. Throws EFOpenError,
// EStringListError, EConvertError or ERangeError (a delay below 1 ms).
Difficulty SchwierigkeitLesen(const NativePath &filePath, LineBuffer &lineBuffer);

// Puts the slider's file text into the buffer and writes the file in the encoding
// of the last read, atomically wherever that keeps the file as it is. Throws
// EFCreateError.
void SchwierigkeitSpeichern(int level, LineBuffer &lineBuffer, const NativePath &filePath);

} // namespace tovrik
