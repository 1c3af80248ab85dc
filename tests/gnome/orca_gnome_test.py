#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Cifrella 6 developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The orca test's whole game by ear, in GNOME Shell, where most Orca users
are: GNOME Shell manages the windows and the keyboard focus, its virtual
keyboard types, the program starts as from GNOME's menu, and Orca listens
on the accessibility bus. Orca must say what it says on a bare X server;
nothing of the masked secret may reach the bus. MODE is GNOME's session:
"wayland" (its default, with XWayland) or "x11".

Run inside its own session bus:
dbus-run-session -- orca_gnome_test.py PROGRAM MODE [FOLDER], FOLDER where a
failed run leaves its logs.
"""

import sys

from a11y.orca_test import main
from support.gnome import GnomeShell

if __name__ == "__main__":
    mode = sys.argv.pop(2)
    with GnomeShell(mode) as shell:
        print(f"GNOME Shell, {mode}")
        status = main(desktop=shell)
    sys.exit(status)
