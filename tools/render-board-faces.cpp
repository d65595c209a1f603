// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Renders the board with every card lifted, for docs/building.md:
//   render-board-faces <out.png>
#include "Board.h"
#include "CardCanvas.h"
#include "Colours.h"
#include "Pictures.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>

// Paints an unshown canvas into an image, crops it to the cards and saves it; exits with 2 on
// wrong usage, 1 if saving fails.
int main(int argc, char *argv[])
{
    // Removes Qt's own options from argc before the count below.
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <out.png>\n", argv[0]);
        return 2;
    }
    tovrik::Board board;
    // An invisible cover is skipped in painting and no longer hides its face.
    for (int cover = tovrik::Board::kFirstCover; cover <= tovrik::Board::kLastCover; ++cover)
        board.control(cover).visible = false;

    tovrik::Pictures pictures;
    tovrik::CardCanvas canvas(board, pictures);
    canvas.resize(1192, 1112);
    QImage shot(canvas.size(), QImage::Format_RGB32);
    shot.fill(tovrik::kBackground);
    QPainter painter(&shot);
    // Without DrawWindowBackground, the fill above stays behind the cards.
    canvas.render(&painter, {}, {}, QWidget::DrawChildren);
    painter.end();
    // The crop leaves equal margins: 1192 - 112 - 968 = 112 and 1112 - 72 - 968 = 72.
    return shot.copy(112, 72, 968, 968).save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
