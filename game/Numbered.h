// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstddef>
#include <ranges>

namespace tovrik {

// The window definition numbers its controls, slots and pairs from 1; this is the one
// place where such a number becomes an index from 0. A number out of range throws.
constexpr std::size_t indexOfNumber(int number)
{
    return static_cast<std::size_t>(number - 1);
}

constexpr int numberOfIndex(std::size_t index)
{
    return static_cast<int>(index) + 1;
}

// The numbers first … last, for a loop over them.
constexpr auto numbersFrom(int first, int last)
{
    return std::views::iota(first, last + 1);
}

// Count things, each reached by its number 1 … Count.
template <class T, int Count>
class Numbered {
public:
    constexpr Numbered() = default;
    constexpr explicit Numbered(const std::array<T, Count> &items) : m_items(items) {}

    constexpr T &operator[](int number) { return m_items.at(indexOfNumber(number)); }
    constexpr const T &operator[](int number) const { return m_items.at(indexOfNumber(number)); }

    // The number of the first thing equal to value, or 0 where there is none.
    constexpr int numberOf(const T &value) const
    {
        for (std::size_t index = 0; index < m_items.size(); ++index) {
            if (m_items[index] == value)
                return numberOfIndex(index);
        }
        return 0;
    }

    constexpr auto begin() { return m_items.begin(); }
    constexpr auto end() { return m_items.end(); }
    constexpr auto begin() const { return m_items.begin(); }
    constexpr auto end() const { return m_items.end(); }

private:
    std::array<T, Count> m_items{};
};

} // namespace tovrik
