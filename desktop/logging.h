// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLoggingCategory>

// What the program decides about the desktop, told at the info level and
// silent by default; QT_LOGGING_RULES="cifrella.*.info=true" turns it on.
// The categories and their descriptions are listed once, in
// desktop/CMakeLists.txt (lcWindowSystem, lcA11y, lcMail).
namespace desktop {

#define CIFRELLA_LOGGING_CATEGORY(identifier, name) Q_DECLARE_LOGGING_CATEGORY(identifier)
#include "logging_categories.inc"
#undef CIFRELLA_LOGGING_CATEGORY

} // namespace desktop
