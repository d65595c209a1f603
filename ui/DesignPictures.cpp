// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DesignPictures.h"

#include "Board.h"
#include "CardCanvas.h"
#include "Colours.h"

#include <QSize>

#include <array>

namespace tovrik {

namespace {

// The face pictures of pair 1 to 8, in the order of the faces Image1 … Image8.
constexpr std::array<const char *, Board::kPairs> kAnimals{
    "eichhoernchenKlein2", "SchimpanseKlein", "elephantKlein", "FuchsKlein",
    "eisvogelKlein", "SchildkroeteKlein", "TigerKlein", "SchwanKleinNEU",
};

} // namespace

void setDesignPictures(CardCanvas &canvas)
{
    for (int pair = 1; pair <= Board::kPairs; ++pair) {
        const QString animal = QString::fromLatin1(kAnimals.at(pair - 1));
        // Image1 holds a smaller rendering of the first animal; fitting makes it alike.
        canvas.setPictureLater(pair, pair == 1 ? QStringLiteral("eichhoernchenKlein2_150") : animal);
        canvas.setPictureLater(pair + Board::kPairs, animal);
    }
    for (int control = Board::kFirstCover; control <= Board::kLastCover; ++control)
        canvas.setSolidPicture(control, QSize(Board::kCardSize, Board::kCardSize), kUntouchedGrey);
}

} // namespace tovrik
