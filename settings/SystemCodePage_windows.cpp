// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "SystemCodePage.h"

#include <qt_windows.h>

namespace tovrik {

bool plainTextIsWrittenWithUtf8Mark()
{
    return GetACP() == CP_UTF8;
}

} // namespace tovrik
