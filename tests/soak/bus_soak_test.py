#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Cifrella 6 developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The soak with calls on the accessibility bus: the soak program runs the
real windows on an X server (Xvfb) with the AT-SPI bus, its bridge behind
the guard, and sends half its events as calls on that bus.

Run inside its own session bus:
    dbus-run-session -- bus_soak_test.py SOAK [--seed N] [--events N]
The soak's own output is the result; its exit status is this script's."""

import subprocess
import sys

from support.a11ysession import A11ySession


def main():
    soak, arguments = sys.argv[1], sys.argv[2:]
    session = A11ySession()
    try:
        return subprocess.run([soak, "--bus", session.bus_address, *arguments],
                              env=dict(session.env, QT_QPA_PLATFORM="xcb")).returncode
    finally:
        session.close()


if __name__ == "__main__":
    sys.exit(main())
