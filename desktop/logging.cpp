// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop/logging.h"

namespace desktop {

#define CIFRELLA_LOGGING_CATEGORY(identifier, name)                                                \
    Q_LOGGING_CATEGORY(identifier, name, QtWarningMsg)
#include "logging_categories.inc"
#undef CIFRELLA_LOGGING_CATEGORY

} // namespace desktop
