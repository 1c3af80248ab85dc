// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>

class QGuiApplication;

// How the windows reach the screen, and keep their size there. Served:
// Wayland sessions (weston, sway, GNOME, KDE Plasma) with and without
// XWayland, Qt 6.4's Wayland plugin (its own title bar, its hold on a
// window's limits) and Qt 6.8's; compositors and window managers that
// maximise or fill the screen with a fixed-size window (weston, sway,
// openbox).
namespace desktop {

// Chooses how the windows reach the screen in a Wayland session, before the
// application starts. On Wayland, a compositor that draws no title bar
// (GNOME's mutter, weston: they do not offer the xdg-decoration protocol)
// leaves it to Qt, and Qt's own (Qt 6.4's and 6.8's) offers maximise and
// minimise whatever the window flags say, and cuts a short window's title.
// So the game prefers XWayland when the session has it (the desktop's own
// window manager then frames the windows and honours their fixed size, as
// on X11), falling back to Wayland if that X server refuses the program;
// without XWayland, or when no X server answers on DISPLAY, it stays on
// Wayland, where Qt asks the compositor through xdg-decoration and draws a
// title bar only where the compositor draws none. A platform the user has
// chosen (QT_QPA_PLATFORM, unless empty) is kept. The choice is told on the
// logging category cifrella.windowsystem.
void chooseWindowSystem();

// The environment variables chooseWindowSystem set. They are for this
// program only: programs it starts (the mail program) choose for themselves.
QList<const char*> windowSystemChoice();

// Keeps the fixed-size windows at their size whatever the desktop does. The
// desktop is told the fixed size as minimum and maximum (a tiling desktop
// floats the windows, none offers to maximise them), but it may maximise
// them or make them fill the screen all the same (weston on Super+Shift+M
// or Super+Shift+F, for Wayland and XWayland windows alike): the window
// asks to be normal again, or for its size when the desktop resized it. On
// Wayland a window cannot even refuse the size it is given: answering a
// maximise with its own size is a protocol error, and the compositor ends
// the connection. Where Qt would answer so (Qt 6.4 holds a window to its
// limits against the compositor), the native window takes any size (the
// minimum still holds), and a tiling compositor tiles it; the choice is
// told on cifrella.windowsystem.
void holdFixedSizes(QGuiApplication* application);

} // namespace desktop
