// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The game with Qt's accessibility bridge alone, for the benchmarks that
// weigh the bus guard: linked before the desktop library, this stands in
// for the guard's installation, so the guard's own object is never linked.
#include "desktop/atspiguard.h"

void desktop::installAtSpiGuard()
{}
