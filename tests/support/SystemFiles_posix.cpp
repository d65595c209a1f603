// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "SystemFiles.h"

namespace tovrik::test {

QByteArray umlautInSystemCodePage()
{
    return QByteArray::fromHex("C3A4");
}

ExclusiveHold::ExclusiveHold(const QString &) {}

ExclusiveHold::~ExclusiveHold() = default;

void ExclusiveHold::release() {}

} // namespace tovrik::test
