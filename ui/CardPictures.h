// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Board.h"

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QString>

#include <array>
#include <optional>

namespace tovrik {

// The pictures of a board's thirty-two controls, faces and covers: what each shows,
// the resource it came from, its decoding when first needed, and its copy scaled
// to the size it is drawn at. The canvas that draws them reads them here.
class CardPictures {
public:
    void set(int control, const QImage &picture);
    // A picture of the program's resources, by name: its size is known at once, its
    // pixels are decoded when first asked for. Controls waiting for the same picture
    // share one decoding.
    void setLater(int control, const QString &resourceName);
    // The picture becomes one opaque colour of the given size; its name goes. It is
    // drawn as that colour: it has no pixels of its own.
    void fill(int control, QSize size, const QColor &colour);

    // The colour of a picture made by fill().
    std::optional<QColor> colour(int control) const;
    // The picture as it is now: empty while it waits for its decoding, or when it is
    // one colour.
    const QImage &picture(int control) const { return m_pictures.at(control - 1); }
    // The picture, decoded first if it waits.
    const QImage &decoded(int control);
    bool isWaiting(int control) const { return m_waiting.at(control - 1).has_value(); }
    // Decodes the first waiting picture; false when none was waiting.
    bool decodeNextWaiting();

    // Known without decoding.
    QSize size(int control) const;
    // Every pixel opaque, known once decoded.
    bool isOpaque(int control) const;
    // The resource the picture came from; empty for one set or painted here.
    const QString &name(int control) const { return m_names.at(control - 1); }

    // The picture scaled once for a target of this size on a device of this pixel ratio.
    const QPixmap &scaled(int control, QSizeF target, qreal devicePixelRatio);
    void dropScaledCopies();

private:
    struct Waiting {
        QString resourceName;
        QSize size;
    };
    struct Solid {
        QSize size;
        QColor colour;
    };
    static constexpr std::size_t kControls = 2 * Board::kCards;

    void decode(int control);

    std::array<QImage, kControls> m_pictures;
    std::array<std::optional<Waiting>, kControls> m_waiting;
    std::array<std::optional<Solid>, kControls> m_solid;
    std::array<QString, kControls> m_names;
    std::array<QPixmap, kControls> m_scaled;
};

} // namespace tovrik
