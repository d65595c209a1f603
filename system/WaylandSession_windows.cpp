// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WaylandSession.h"

namespace tovrik {

bool waylandSessionWithoutCompositor()
{
    return false;
}

} // namespace tovrik
