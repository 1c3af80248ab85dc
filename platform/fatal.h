// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace platform {

// Reports an unexpected failure of the program on stderr and in a message
// box, then ends the program with a non-zero status. Nothing runs after it.
[[noreturn]] void fatalError(const QString& message);

} // namespace platform
