// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstddef>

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

// The numbers first … last, for a loop over them; reversed(), last … first. (Not a
// std::views::iota: clang 14, which builds the fuzz target, cannot compile
// libstdc++ 12's ranges.)
class NumberRange {
public:
    class Iterator {
    public:
        constexpr Iterator(int number, int step) : m_number(number), m_step(step) {}
        constexpr int operator*() const { return m_number; }
        constexpr Iterator &operator++()
        {
            m_number += m_step;
            return *this;
        }
        constexpr bool operator==(const Iterator &other) const { return m_number == other.m_number; }

    private:
        int m_number;
        int m_step;
    };

    constexpr NumberRange(int first, int last, int step = 1) : m_first(first), m_last(last), m_step(step) {}
    constexpr Iterator begin() const { return {m_first, m_step}; }
    constexpr Iterator end() const { return {m_last + m_step, m_step}; }
    constexpr NumberRange reversed() const { return {m_last, m_first, -m_step}; }

private:
    int m_first;
    int m_last;
    int m_step;
};

constexpr NumberRange numbersFrom(int first, int last)
{
    return {first, last};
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
