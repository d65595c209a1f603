// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace tovrik {

class CardCanvas;

// The faces' animals and the grey covers, as the window shows them at start. The
// covers are one colour; the faces, which lie under them, are decoded when first
// needed.
void setDesignPictures(CardCanvas &canvas);

} // namespace tovrik
