// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QKeyEvent;
class QMessageBox;

namespace tovrik {

// A key held down sends its press again and again. A repeat is no new press, so it
// presses no button: the system's first repeats after a new window appears would
// otherwise press its focused button (a held Enter starting game after game). A key
// that went down before the window existed reaches it as repeats alone.
bool isHeldKeyRepeat(const QKeyEvent &event);

// Where Qt marks only the repeats of a key that went down in this process, the
// system is asked from the start on. Called before the first key arrives; once is
// enough, more is harmless.
void watchHeldKeys();

// The system's own mark of a key that was already down when this press came, where
// Qt's mark misses it (HeldKeys_<system>.cpp).
bool systemSaysTheKeyWasDown(const QKeyEvent &event);

// Keeps held keys from pressing the box's buttons; Qt's own buttons and the dialog
// press on every repeat of Enter.
void ignoreHeldKeys(QMessageBox &box);

} // namespace tovrik
