// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ProcessLauncher.h"

namespace tovrik {

// Starts the running executable anew; throws ELaunchError when that fails.
void restartProgram(Launcher &launcher, const NativePath &executable);

} // namespace tovrik
