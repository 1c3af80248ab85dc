#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Cifrella 6 developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The program's logging categories, as a user turns them on: the real
program under Xvfb with the accessibility bus. With QT_LOGGING_RULES
"cifrella.*=true" it says on stderr which window system it chose and why
(cifrella.windowsystem), that the bus guard is in place and which call it
refused, with the reason (cifrella.a11y). Without the rule it says none of
that: the categories are off by default.

Run inside its own session bus: dbus-run-session -- logging_test.py PROGRAM
"""

import signal
import subprocess
import sys
import tempfile

from support.a11ysession import A11ySession
from support.atspibus import ROOT
from support.results import Checks
from support.xsession import until


def dbus(address, *args):
    return subprocess.run(["dbus-send", f"--bus={address}", "--print-reply", *args],
                          capture_output=True, text=True, timeout=10)


def program_on_bus(address):
    """The program's unique name on the accessibility bus."""
    names = dbus(address, "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                 "org.freedesktop.DBus.ListNames").stdout
    for name in (word.strip('"') for word in names.split() if word.startswith('":')):
        reply = dbus(address, f"--dest={name}", ROOT, "org.freedesktop.DBus.Properties.Get",
                     "string:org.a11y.atspi.Accessible", "string:Name").stdout
        if '"Cifrella6"' in reply:
            return name
    return None


def run(program, rules):
    """What the program prints on stderr from its start to a refused call."""
    session = A11ySession()
    errors = tempfile.TemporaryFile("w+")
    try:
        # An X11 session, and the program's own choice of window system.
        for variable in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY"):
            session.env.pop(variable, None)
        session.env["XDG_SESSION_TYPE"] = "x11"
        if rules:
            session.env["QT_LOGGING_RULES"] = rules
        session.start(program, stderr=errors)
        name = until("the program on the accessibility bus",
                     lambda: program_on_bus(session.bus_address))
        refused = dbus(session.bus_address, f"--dest={name}", ROOT,
                       "org.freedesktop.DBus.Properties.Get",
                       "string:org.a11y.atspi.Accessible", "string:NoSuchProperty")
        alive = session.program.poll() is None
    finally:
        session.close()
    errors.seek(0)
    return errors.read().splitlines(), refused.stderr.strip(), alive


def main():
    signal.alarm(120)
    program = sys.argv[1]
    check = Checks()

    lines, refusal, alive = run(program, "cifrella.*=true")
    check("the refused call gets a D-Bus error, the program lives",
          "UnknownProperty" in refusal and alive, refusal)
    check("cifrella.windowsystem tells the choice: not a Wayland session, Qt's own",
          any(line.startswith("cifrella.windowsystem: not a Wayland session")
              for line in lines), "\n".join(lines))
    check("cifrella.a11y tells that the guard is in place",
          any(line.startswith("cifrella.a11y: guard installed") for line in lines))
    refusals = [line for line in lines if line.startswith("cifrella.a11y: refused")]
    check("cifrella.a11y tells the refused call, its caller and why",
          any("org.freedesktop.DBus.Properties.Get" in line and "from :" in line and
              " - " in line for line in refusals), "\n".join(refusals))

    lines, refusal, alive = run(program, None)
    check("without the rule the same run says nothing of its own",
          alive and not any(line.startswith("cifrella.") for line in lines),
          "\n".join(line for line in lines if line.startswith("cifrella.")))
    return check.status()


if __name__ == "__main__":
    sys.exit(main())
