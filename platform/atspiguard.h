// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace platform {

// Guards the game against malformed calls on the AT-SPI accessibility bus,
// for the Qt releases whose bridge reads arguments a call does not carry
// (Properties.GetAll, or any method sent with too few arguments, ends the
// program with a segmentation fault). Installed once by the application; it
// takes effect when the bridge connects to the bus.
void installAtSpiGuard();

} // namespace platform
