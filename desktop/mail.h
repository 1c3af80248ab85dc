// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>

// The desktop's mail program. Served: every freedesktop desktop (GNOME, KDE
// Plasma, Xfce, …), through the MIME associations (mimeapps.list) that GIO
// reads as the desktop does.
namespace desktop {

// Starts a mail program; false when it could not be started.
using MailLauncher = std::function<bool()>;

// Starts the desktop's e-mail program on its main window, with nothing
// passed to it (no address, subject or text), without waiting for it: the
// default handler of mailto: links in the freedesktop MIME associations,
// started as its desktop entry says but with no URL. False when there is no
// such handler or it cannot be started.
bool startMailProgram();

} // namespace desktop
