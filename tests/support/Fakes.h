// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Deal.h"
#include "Restart.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <utility>
#include <vector>

namespace tovrik::test {

// Hands out scripted draws in order; after the script runs out, draws 0.
class ScriptedRandom final : public RandomSource {
public:
    explicit ScriptedRandom(std::vector<std::uint32_t> draws = {}) : m_draws(std::move(draws)) {}

    // Draws whose top four bits are the given indices.
    static ScriptedRandom fromIndices(const std::vector<int> &indices)
    {
        std::vector<std::uint32_t> draws;
        for (int index : indices)
            draws.push_back(static_cast<std::uint32_t>(index) << 28);
        return ScriptedRandom(std::move(draws));
    }

    void seed() override { ++seeds; }
    std::uint32_t next() override { return m_position < m_draws.size() ? m_draws[m_position++] : 0; }

    int seeds = 0;

private:
    std::vector<std::uint32_t> m_draws;
    std::size_t m_position = 0;
};

// Records launches and answers with a chosen result.
class RecordingLauncher final : public Launcher {
public:
    bool startDetached(const NativePath &program) override
    {
        launched.append(shownPath(program));
        return succeeds;
    }

    QStringList launched;
    bool succeeds = true;
};

// An executable wherever the test puts it: setting the path moves it.
class PlacedExecutable final : public ExecutableLocation {
public:
    explicit PlacedExecutable(NativePath path) : at(std::move(path)) {}
    NativePath path() const override { return at; }

    NativePath at;
};

} // namespace tovrik::test
