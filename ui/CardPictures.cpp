// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CardPictures.h"

#include "PictureFit.h"
#include "Pictures.h"

#include <algorithm>

namespace tovrik {

// Keeps what each control shows as ready pixels, as a resource name and size waiting for decoding,
// or as a plain colour. Five arrays share the index control - 1, and set(), setLater() and fill()
// each rewrite all five, so the kinds never overlap and no outdated scaled copy survives. Waiting
// pixels arrive through decode(), which decoded(), scaled() and decodeNextWaiting() reach.
// scaled() keeps a copy for the size last asked for.
void CardPictures::set(int control, const QImage &picture)
{
    m_waiting.at(control - 1).reset();
    m_solid.at(control - 1).reset();
    m_pictures.at(control - 1) = picture;
    m_names.at(control - 1).clear();
    m_scaled.at(control - 1) = {};
}

void CardPictures::setLater(int control, const QString &resourceName)
{
    // Partners wait for one picture; its header is read once.
    const auto partner = std::find_if(m_waiting.cbegin(), m_waiting.cend(), [&](const auto &waiting) {
        return waiting && waiting->resourceName == resourceName;
    });
    const QSize size = partner != m_waiting.cend() ? (*partner)->size : resourcePictureSize(resourceName);
    m_waiting.at(control - 1) = Waiting{resourceName, size};
    m_solid.at(control - 1).reset();
    m_pictures.at(control - 1) = {};
    m_names.at(control - 1) = resourceName;
    m_scaled.at(control - 1) = {};
}

void CardPictures::fill(int control, QSize size, const QColor &colour)
{
    m_waiting.at(control - 1).reset();
    m_names.at(control - 1).clear();
    m_pictures.at(control - 1) = {};
    m_solid.at(control - 1) = Solid{size, colour.toRgb()};
    m_scaled.at(control - 1) = {};
}

std::optional<QColor> CardPictures::colour(int control) const
{
    const std::optional<Solid> &solid = m_solid.at(control - 1);
    return solid ? std::optional<QColor>(solid->colour) : std::nullopt;
}

bool CardPictures::isOpaque(int control) const
{
    if (const std::optional<Solid> &solid = m_solid.at(control - 1))
        return solid->colour.alpha() == 255;
    // A waiting picture counts as not opaque, since its pixels are not known yet.
    return !isWaiting(control) && !picture(control).hasAlphaChannel();
}

const QImage &CardPictures::decoded(int control)
{
    if (isWaiting(control))
        decode(control);
    return m_pictures.at(control - 1);
}

void CardPictures::decode(int control)
{
    // A copy, not a reference: the loop resets the entry that holds this name while it still
    // compares against it.
    const QString name = m_waiting.at(control - 1)->resourceName;
    const QImage picture = resourcePicture(name);
    for (int other = 1; other <= int(kControls); ++other) {
        std::optional<Waiting> &waiting = m_waiting.at(other - 1);
        if (waiting && waiting->resourceName == name) {
            // Copies of a QImage share pixels and cache key, by which scaled() later recognises
            // partners.
            m_pictures.at(other - 1) = picture;
            waiting.reset();
        }
    }
}

bool CardPictures::decodeNextWaiting()
{
    const auto next = std::find_if(m_waiting.cbegin(), m_waiting.cend(),
                                   [](const std::optional<Waiting> &waiting) { return waiting.has_value(); });
    if (next == m_waiting.cend())
        return false;
    decode(int(next - m_waiting.cbegin()) + 1);
    return true;
}

QSize CardPictures::size(int control) const
{
    if (const std::optional<Solid> &solid = m_solid.at(control - 1))
        return solid->size;
    const std::optional<Waiting> &waiting = m_waiting.at(control - 1);
    return waiting ? waiting->size : m_pictures.at(control - 1).size();
}

const QPixmap &CardPictures::scaled(int control, QSizeF target, qreal devicePixelRatio)
{
    QPixmap &scaled = m_scaled.at(control - 1);
    // Copies are compared in device pixels: a target of 100 x 100 at ratio 1.5 needs one of 150 x
    // 150.
    const QSize deviceSize = (target * devicePixelRatio).toSize();
    if (!scaled.isNull() && scaled.size() == deviceSize)
        return scaled;
    const QImage &picture = decoded(control);
    // The sixteen covers, and the two faces of a pair, show one picture: it is
    // scaled once for all of them.
    for (std::size_t other = 0; other < kControls; ++other) {
        const QPixmap &copy = m_scaled.at(other);
        if (!copy.isNull() && copy.size() == deviceSize && m_pictures.at(other).cacheKey() == picture.cacheKey()) {
            // Assigning a QPixmap shares its data, so partners add no second set of pixels.
            scaled = copy;
            return scaled;
        }
    }
    scaled = scaledForDevice(picture, target, devicePixelRatio);
    return scaled;
}

void CardPictures::dropScaledCopies()
{
    // The originals stay, so the next scaled() makes its copy again without decoding.
    for (QPixmap &scaled : m_scaled)
        scaled = {};
}

} // namespace tovrik
