// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tovrik::reference {

// The difficulty file's integer rules, worked out apart from parseInteger: the
// digits are checked and converted by std::from_chars, and the 32-bit rules are
// applied to its 64-bit result. Used as the yardstick for fuzzing and for the
// differential check.
std::optional<std::int32_t> integerFromText(std::u16string_view text);

} // namespace tovrik::reference
