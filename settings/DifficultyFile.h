// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "LineBuffer.h"
#include "NativePath.h"

#include <QString>

#include <chrono>
#include <optional>

namespace tovrik {

// The difficulty levels, from the easiest to the hardest.
inline constexpr int kLevelLeicht = 1;
inline constexpr int kLevelSchwer = 3;

// What a start reads from the difficulty file.
struct Difficulty {
    std::chrono::milliseconds revealDelay;
    // 1, 2 or 3 for 5000, 2500 or 1000 ms; any other delay leaves the slider alone.
    std::optional<int> sliderValue;
};

// "difficulty.txt" in the given directory (the executable's).
NativePath difficultyFilePath(const NativePath &executableDir);

// The file text a new game writes for slider value 1, 2 or 3: "5000", "2500", "1000".
QString difficultyText(int sliderValue);
std::optional<int> sliderValueFor(std::chrono::milliseconds revealDelay);

// Loads the file into the buffer and reads its first line. Throws EFOpenError,
// EStringListError, EConvertError or ERangeError (a delay below 1 ms).
Difficulty SchwierigkeitLesen(const NativePath &filePath, LineBuffer &lineBuffer);

// Puts the slider's file text into the buffer and writes the file in the encoding
// of the last read, atomically wherever that keeps the file as it is. Throws
// EFCreateError.
void SchwierigkeitSpeichern(int sliderValue, LineBuffer &lineBuffer, const NativePath &filePath);

} // namespace tovrik
