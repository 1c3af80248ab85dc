#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Cifrella 6 developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A screen reader started after the game.

The game starts while the accessibility bus is there but nothing listens
(no screen reader, and no bus address on the X root window, as in a
Wayland session). Then a screen reader comes and turns the bus's
ScreenReaderEnabled on, as Orca does. Where Qt notices (6.8 and later:
QT_VERSION from the program's own libraries), the game must appear on the
bus with the guard in front of the bridge: a call that would end an
unguarded game is refused and the game lives. Qt 6.4 looks only at
start-up, as docs/accessibility.md says: there the game must stay away from the bus
rather than half there.

Run inside its own session bus: dbus-run-session -- late_screen_reader_test.py PROGRAM
"""

import re
import signal
import subprocess
import sys
import time

from support.a11ysession import A11ySession
from support.results import report
from support.atspibus import ACCESSIBLE, PROPERTIES, ROOT, Bus, program_on_bus
from support.titles import MAIN
from support.xsession import until


def qt_version(pid):
    """The version of the Qt the running program has loaded."""
    with open(f"/proc/{pid}/maps") as maps:
        found = re.search(r"libQt6Core\.so\.(\d+\.\d+)\.\d+", maps.read())
    return tuple(int(n) for n in found.group(1).split(".")) if found else None


def main():
    signal.alarm(120)
    program = sys.argv[1]
    # The bus launcher without the X display: no bus address on the root
    # window, which would turn accessibility on at start-up.
    session = A11ySession(bus_on_display=False)
    failures = []

    def status(prop, value):
        subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                        "/org/a11y/bus", "org.freedesktop.DBus.Properties.Set",
                        "string:org.a11y.Status", f"string:{prop}",
                        f"variant:boolean:{str(value).lower()}"], check=True,
                       capture_output=True, timeout=10)

    try:
        # Nobody listens yet.
        status("IsEnabled", False)
        status("ScreenReaderEnabled", False)
        env = {k: v for k, v in session.env.items() if k != "QT_LINUX_ACCESSIBILITY_ALWAYS_ON"}
        game = session.background([program], env=env)
        until("the main window", lambda: session.window(MAIN))
        bus = Bus(session.bus_address)

        def on_bus():
            return program_on_bus(bus, timeout=1000)

        time.sleep(1.0)
        if on_bus():
            failures.append("the game was on the bus before any screen reader came")
        # The screen reader comes.
        status("ScreenReaderEnabled", True)
        version = qt_version(game.pid)
        print(f"Qt {version}")
        if version >= (6, 8):
            try:
                name = until("the game on the bus", on_bus, timeout=10)
                reply = bus.call(name, ROOT, PROPERTIES, "GetAll", "s", (ACCESSIBLE,))
                if game.poll() is not None or isinstance(reply, tuple):
                    failures.append(f"GetAll reached the bridge: {reply}, "
                                    f"status {game.poll()}")
            except AssertionError as error:
                failures.append(str(error))
        else:
            time.sleep(3.0)
            if on_bus():
                failures.append("Qt 6.4 found the screen reader after all: the limit in "
                                "docs/accessibility.md is out of date")
        if game.poll() is not None:
            failures.append(f"the game ended with status {game.returncode}")
    except AssertionError as error:
        failures.append(str(error))
    finally:
        session.close()
    return report(failures)


if __name__ == "__main__":
    sys.exit(main())
