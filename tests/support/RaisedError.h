// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Errors.h"

#include <optional>

namespace tovrik::test {

// Runs the action and hands back the error it raised, if any.
template <class Action>
std::optional<AppError> errorFrom(Action &&action)
{
    try {
        action();
    } catch (const AppError &error) {
        return error;
    }
    return std::nullopt;
}

} // namespace tovrik::test
