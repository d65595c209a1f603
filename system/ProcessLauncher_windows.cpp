// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ProcessLauncher.h"

#include <qt_windows.h>
#include <shellapi.h>

namespace tovrik {

// Started the way the desktop starts a program: through the shell, in a normal
// window, with no parameters and the inherited working directory.
bool ProcessLauncher::startDetached(const NativePath &program)
{
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"open", program.c_str(), L"", L"", SW_SHOWNORMAL));
    // Values above 32 mean the program was started.
    return result > 32;
}

} // namespace tovrik
