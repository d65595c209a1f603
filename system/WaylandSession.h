// SPDX-FileCopyrightText: The Tovrik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace tovrik {

// True on a Wayland session (WAYLAND_DISPLAY set, or XDG_SESSION_TYPE=wayland) that
// also has an X display but no compositor answering where WAYLAND_DISPLAY points,
// and where the player has chosen no Qt platform. Always false where the system has
// no Wayland.
bool waylandSessionWithoutCompositor();

} // namespace tovrik
