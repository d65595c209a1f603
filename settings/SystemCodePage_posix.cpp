// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "SystemCodePage.h"

namespace tovrik {

// Without an ANSI code page, plain text is UTF-8, which needs no mark.
bool plainTextIsWrittenWithUtf8Mark()
{
    return false;
}

} // namespace tovrik
