// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLoggingCategory>

// What the program decides about the desktop, told at the info level and
// silent by default; QT_LOGGING_RULES="cifrella.*.info=true" turns it on.
namespace platform {

// The window system chosen at start-up, and why.
Q_DECLARE_LOGGING_CATEGORY(lcWindowSystem)
// The accessibility bus: the guard's installation and every call it refuses.
Q_DECLARE_LOGGING_CATEGORY(lcA11y)
// The desktop's mail program: which one is started, or why none is.
Q_DECLARE_LOGGING_CATEGORY(lcMail)

} // namespace platform
