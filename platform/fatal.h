// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace platform {

// Reports an unexpected failure of the program on stderr and in a message
// box, then ends the program with a non-zero status. Nothing else of the
// program runs from then on: while the box is shown it alone gets events. A
// second failure meanwhile, or a failure on another thread, ends the program
// at once, without the box.
[[noreturn]] void fatalError(const QString& message);

} // namespace platform
