// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>

namespace platform {

// Chooses how the windows reach the screen in a Wayland session, before the
// application starts. Qt 6.4 draws its own title bar there, with maximise
// and minimise whatever the window flags say, and maximising a fixed-size
// window is a protocol error that ends the program. So the game prefers
// XWayland when the session has it (the desktop's own window manager then
// frames the windows and honours their fixed size, as on X11), and without
// it stays on Wayland without Qt's title bar: every window is left through
// its own buttons. A platform the user has chosen (QT_QPA_PLATFORM) is kept.
void chooseWindowSystem();

// The environment variables chooseWindowSystem set. They are for this
// program only: programs it starts (the mail program) choose for themselves.
QList<const char*> windowSystemChoice();

} // namespace platform
