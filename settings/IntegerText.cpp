// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "IntegerText.h"

namespace tovrik {

namespace {

// Strips blanks, sign and prefix off the front of the view, then hands the remaining digits and
// the sign to parseDecimal or parseHex. Both stop with no value at the first character that is no
// digit, so a trailing blank or a second sign spoils the whole text. Failure shows only as an
// empty optional.
std::optional<int> decimalDigit(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    return std::nullopt;
}

std::optional<int> hexDigit(QChar c)
{
    if (const auto digit = decimalDigit(c))
        return digit;
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return std::nullopt;
}

std::optional<std::int32_t> parseDecimal(QStringView digits, bool negative)
{
    constexpr std::int64_t limit = std::int64_t{1} << 31; // the magnitude of -2147483648
    std::int64_t magnitude = 0;
    for (QChar c : digits) {
        const auto digit = decimalDigit(c);
        if (!digit)
            return std::nullopt;
        magnitude = magnitude * 10 + *digit;
        // Checked after each digit, so the 64-bit magnitude cannot overflow however long the text
        // is.
        if (magnitude > limit)
            return std::nullopt;
    }
    if (negative)
        return static_cast<std::int32_t>(-magnitude);
    // 2147483648 fits only behind a minus.
    if (magnitude == limit)
        return std::nullopt;
    return static_cast<std::int32_t>(magnitude);
}

std::optional<std::int32_t> parseHex(QStringView digits, bool negative)
{
    std::uint32_t pattern = 0;
    int significantDigits = 0;
    for (QChar c : digits) {
        const auto digit = hexDigit(c);
        if (!digit)
            return std::nullopt;
        // Leading zeros do not count: "$00000000FF" has two significant digits and gives 255,
        // while "$100000000" has nine and fails.
        if (pattern != 0 || *digit != 0)
            ++significantDigits;
        if (significantDigits > 8)
            return std::nullopt;
        pattern = (pattern << 4) | static_cast<std::uint32_t>(*digit);
    }
    // The digits are a 32-bit pattern; a minus negates it with wrap-around, so
    // "-$80000000" stays -2147483648.
    if (negative)
        pattern = 0u - pattern;
    // "$FFFFFFFF" comes out as -1, and as 1 after a minus.
    return static_cast<std::int32_t>(pattern);
}

} // namespace

std::optional<std::int32_t> parseInteger(QStringView text)
{
    while (text.startsWith(u' '))
        text = text.sliced(1);

    bool negative = false;
    if (text.startsWith(u'+') || text.startsWith(u'-')) {
        negative = text.front() == u'-';
        text = text.sliced(1);
    }

    bool hex = false;
    if (text.startsWith(u'$') || text.startsWith(u'x') || text.startsWith(u'X')) {
        hex = true;
        text = text.sliced(1);
    } else if (text.startsWith(u"0x", Qt::CaseInsensitive)) {
        hex = true;
        text = text.sliced(2);
    }

    // A bare "-" or "$" ends here; the digit loops would read it as 0.
    if (text.isEmpty())
        return std::nullopt;
    return hex ? parseHex(text, negative) : parseDecimal(text, negative);
}

} // namespace tovrik
