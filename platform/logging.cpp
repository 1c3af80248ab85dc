// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/logging.h"

namespace platform {

Q_LOGGING_CATEGORY(lcWindowSystem, "cifrella.windowsystem", QtWarningMsg)
Q_LOGGING_CATEGORY(lcA11y, "cifrella.a11y", QtWarningMsg)
Q_LOGGING_CATEGORY(lcMail, "cifrella.mail", QtWarningMsg)

} // namespace platform
