// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Board.h"

#include <QString>

#include <array>

namespace tovrik {

// The animal of one pair: its picture's asset name and the name the screen reader
// gives it.
struct Animal {
    const char *picture;
    const char16_t *name;
};

// Pairs 1 to 8, in the order of the faces Image1 … Image8.
inline constexpr Numbered<Animal, Board::kPairs> kAnimals{std::array<Animal, Board::kPairs>{{
    {"eichhoernchenKlein2", u"Eichhörnchen"},
    {"SchimpanseKlein", u"Schimpanse"},
    {"elephantKlein", u"Elefant"},
    {"FuchsKlein", u"Fuchs"},
    {"eisvogelKlein", u"Eisvogel"},
    {"SchildkroeteKlein", u"Schildkröte"},
    {"TigerKlein", u"Tiger"},
    {"SchwanKleinNEU", u"Schwan"},
}}};

inline const Animal &animalOf(int face)
{
    return kAnimals[Board::pairOf(face)];
}

// The picture face 1 … 16 shows. Image1 holds a smaller rendering of the first
// animal; fitting makes it look alike.
inline QString facePicture(int face)
{
    return face == 1 ? QStringLiteral("eichhoernchenKlein2_150") : QString::fromLatin1(animalOf(face).picture);
}

} // namespace tovrik
