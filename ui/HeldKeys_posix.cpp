// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "HeldKeys.h"

namespace tovrik {

// X11 repeats a held key as a release and a press with one time stamp, which Qt
// marks as a repeat, also in a window that appeared while the key was down. On
// Wayland the program makes the repeats itself, and only for keys pressed in it.
void watchHeldKeys() {}

bool systemSaysTheKeyWasDown(const QKeyEvent &)
{
    return false;
}

} // namespace tovrik
