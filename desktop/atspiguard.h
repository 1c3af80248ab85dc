// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Served: Qt's AT-SPI bridge as Debian 12 and 13 ship it, whatever program
// calls on the accessibility bus (screen readers, and any other).
namespace desktop {

// Guards the game against calls on the AT-SPI accessibility bus that Qt's
// bridge would answer by reading arguments the call does not carry, or by
// looking up a child or a table cell that does not exist: in Qt 6.4 to 6.8
// (Debian 12 and 13; the newest bridge read does the same) one such call
// from any program of the user ends the game.
//
// The guard lets through only what the bridge's own introspection declares
// for the object called: a method of one of its interfaces with exactly the
// declared arguments, Get of a declared property, Set of a declared
// read-write one (atspideclared.h); children, table cells, text positions
// and coordinates must exist (atspiarguments.h). A call that acts is carried
// out only where a person at the keyboard could act then, a text write as
// typing (atspireach.h). Every other call gets a
// D-Bus error at once. Installed once by the application; it takes the
// bridge's place on the bus as accessibility turns on, before the bridge
// can take a call, also when a screen reader starts after the game.
void installAtSpiGuard();

} // namespace desktop
