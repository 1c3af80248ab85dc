// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QWidget;

namespace platform {

// Shows a top-level window modeless and brings it to the front.
void Show(QWidget* window);

// While the window is disabled (a secondary window of the program is open
// over it), a close request, the window's activation or a click on it
// brings the shown secondary window back to the front instead, restored if
// minimised: where the desktop lets a secondary window be minimised or
// buried, the player is never left with a window that takes no input and
// no way back. A disabled window ignores its close box. A window shown
// through Show() without a minimise box comes back at once when a desktop
// minimises it anyway.
void keepSecondaryWindowsReachable(QWidget* window);

} // namespace platform
