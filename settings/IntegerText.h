// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStringView>

#include <cstdint>
#include <optional>

namespace tovrik {

// Reads a whole text as a signed 32-bit integer: leading blanks (U+0020 only), an
// optional sign, then decimal digits or a hexadecimal prefix ($, x, X, 0x, 0X) and
// hexadecimal digits; nothing after the digits. Decimal must fit the signed range;
// hexadecimal takes up to eight significant digits as a 32-bit pattern, then the
// sign applies. Anything else gives no value.
std::optional<std::int32_t> parseInteger(QStringView text);

} // namespace tovrik
