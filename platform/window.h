// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QWidget;

namespace platform {

// Shows a top-level window modeless and brings it to the front.
void Show(QWidget* window);

// While the window is disabled (a secondary window of the program is open
// over it), a close request or the window's activation brings the shown
// secondary window back to the front instead, restored if minimised: where
// the desktop lets a secondary window be minimised or buried, the player is
// never left with a window that takes no input and no way back. A disabled
// window ignores its close box.
void keepSecondaryWindowsReachable(QWidget* window);

} // namespace platform
