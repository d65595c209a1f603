// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "NativePath.h"

namespace tovrik {

// Starts a program as a new, independent process without arguments.
class Launcher {
public:
    virtual ~Launcher() = default;
    virtual bool startDetached(const NativePath &program) = 0;
};

// The system's own way of starting a program.
class ProcessLauncher final : public Launcher {
public:
    bool startDetached(const NativePath &program) override;
};

} // namespace tovrik
