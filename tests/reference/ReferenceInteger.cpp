// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ReferenceInteger.h"

#include <array>
#include <bit>
#include <charconv>
#include <string>
#include <system_error>

namespace tovrik::reference {

namespace {

constexpr std::uint64_t kSignedMagnitudeLimit = std::uint64_t{1} << 31;
constexpr std::uint64_t kLargestPattern = 0xFFFFFFFFu;

// No character outside ASCII can belong to the number, so such a text is refused
// before from_chars, which reads only narrow characters, ever sees it.
std::optional<std::string> narrowed(std::u16string_view text)
{
    std::string narrow;
    narrow.reserve(text.size());
    for (char16_t c : text) {
        if (c > 0x7F)
            return std::nullopt;
        narrow.push_back(static_cast<char>(c));
    }
    return narrow;
}

// The whole of digits as one unsigned number in the base, or nothing if any
// character is not a digit of that base or the number passes 64 bits.
std::optional<std::uint64_t> wholeNumber(std::string_view digits, int base)
{
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

} // namespace

std::optional<std::int32_t> integerFromText(std::u16string_view text)
{
    const std::optional<std::string> narrow = narrowed(text);
    if (!narrow)
        return std::nullopt;
    std::string_view rest = *narrow;

    const std::size_t firstNonBlank = rest.find_first_not_of(' ');
    if (firstNonBlank == std::string_view::npos)
        return std::nullopt;
    rest.remove_prefix(firstNonBlank);

    bool negative = false;
    if (rest.front() == '+' || rest.front() == '-') {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }

    int base = 10;
    // "0x" before the one-character prefixes: its "0" is not a decimal digit here.
    for (std::string_view prefix : std::array<std::string_view, 5>{"0x", "0X", "$", "x", "X"}) {
        if (rest.starts_with(prefix)) {
            base = 16;
            rest.remove_prefix(prefix.size());
            break;
        }
    }
    // from_chars takes no sign for unsigned numbers, so "+-1" and "$-1" fail there.
    if (rest.empty())
        return std::nullopt;
    const std::optional<std::uint64_t> magnitude = wholeNumber(rest, base);
    if (!magnitude)
        return std::nullopt;

    if (base == 10) {
        if (*magnitude > kSignedMagnitudeLimit || (!negative && *magnitude == kSignedMagnitudeLimit))
            return std::nullopt;
        const auto value = static_cast<std::int64_t>(*magnitude);
        return static_cast<std::int32_t>(negative ? -value : value);
    }
    // Eight significant hexadecimal digits at most, read as a 32-bit pattern; a minus
    // negates the pattern modulo 2^32.
    if (*magnitude > kLargestPattern)
        return std::nullopt;
    std::uint32_t pattern = static_cast<std::uint32_t>(*magnitude);
    if (negative)
        pattern = ~pattern + 1u;
    return std::bit_cast<std::int32_t>(pattern);
}

} // namespace tovrik::reference
