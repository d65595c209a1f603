// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace tovrik {

class CardCanvas;

// The faces' animals and the grey covers, as the window shows them at start. The
// covers are decoded at once; the faces, which lie under them, when first needed.
void setDesignPictures(CardCanvas &canvas);

} // namespace tovrik
