// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QWidget;

// What window managers and compositors may do to the game's windows that a
// player could not undo: minimise a window that offers no minimise box
// (Qt's own title bar on Wayland, a window manager's menu on X11), or bury
// a secondary window behind the main window it locks (every desktop).
// Served: X11 with any window manager (restore and raise on request);
// Wayland compositors, which let no client raise its window nor tell it
// that it was minimised (a new mapping instead).
namespace desktop {

// The window comes back at once when a desktop minimises it although it
// has no minimise box. For a window shown by the program (platform::Show).
void comeBackWhenMinimised(QWidget* window);

// While the window is disabled (a secondary window of the program is open
// over it), a close request, the window's activation or a click on it
// brings the shown secondary window back to the front instead, restored if
// minimised: where the desktop lets a secondary window be minimised or
// buried, the player is never left with a window that takes no input and
// no way back. A disabled window ignores its close box.
void keepSecondaryWindowsReachable(QWidget* window);

} // namespace desktop
