#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Cifrella 6 developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Calls that arrive while the program joins the accessibility bus meet the
bus guard too.

The real program is started several times under Xvfb with the AT-SPI bus.
From the moment its name appears on that bus, a client floods it with calls
that Qt's bridge would read past their arguments (Properties.GetAll and Get
without an argument, GetChildAtIndex without an index) on the application
and on the first objects, without waiting for replies, until the program
has surely turned its bridge on; then it asks a plain question. Each launch
the program must live, answer, and end cleanly when asked.

Run inside its own session bus: dbus-run-session -- early_calls_test.py PROGRAM
"""

import signal
import sys
import time

from support.a11ysession import A11ySession
from support.atspibus import ACCESSIBLE, PROPERTIES, ROOT, Bus, GLib
from support.results import Checks
from support.titles import MAIN
from support.xsession import type_keys, until

from gi.repository import Gio  # noqa: E402  (after atspibus's require_version)

LAUNCHES = 5
FLOOD_SECONDS = 2.0
FLOOD_CALLS = 20000
# Calls the bridge cannot read: no argument where it reads some.
UNREADABLE = [(PROPERTIES, "GetAll"), (PROPERTIES, "Get"), (ACCESSIBLE, "GetChildAtIndex")]
PATHS = [ROOT] + [f"/org/a11y/atspi/accessible/{n}" for n in
                  [2147483648 + i for i in range(1, 40)]]


def flood_from_arrival(session, bus, program):
    """Starts the program and floods it from the moment its name is on the
    bus, through the time it takes to turn its bridge on; gives the
    process, its name and the number of calls sent."""
    arrived = []
    subscription = bus.connection.signal_subscribe(
        "org.freedesktop.DBus", "org.freedesktop.DBus", "NameOwnerChanged",
        "/org/freedesktop/DBus", None, Gio.DBusSignalFlags.NONE,
        lambda _c, _s, _p, _i, _sig, params: arrived.append(params.unpack()))
    own = bus.connection.get_unique_name()
    process = session.start(program)
    context = GLib.MainContext.default()
    name, sent = None, 0
    deadline = time.monotonic() + 30
    try:
        while not name and time.monotonic() < deadline:
            context.iteration(True)
            name = next((new for changed, old, new in arrived
                         if changed == new and new.startswith(":") and new != own), None)
        if not name:
            raise AssertionError("the program never joined the accessibility bus")
        # Bounded: a flood without end would only bury the program's answer.
        until_time = time.monotonic() + FLOOD_SECONDS
        while time.monotonic() < until_time and sent < FLOOD_CALLS and process.poll() is None:
            for path in PATHS:
                for interface, member in UNREADABLE:
                    message = Gio.DBusMessage.new_method_call(name, path, interface, member)
                    message.set_flags(Gio.DBusMessageFlags.NO_REPLY_EXPECTED)
                    bus.connection.send_message(message, Gio.DBusSendMessageFlags.NONE)
                    sent += 1
            while context.pending():
                context.iteration(False)
    finally:
        bus.connection.signal_unsubscribe(subscription)
    return process, name, sent


def main():
    signal.alarm(280)
    program = sys.argv[1]
    check = Checks()
    session = A11ySession()
    try:
        bus = Bus(session.bus_address)
        for launch in range(1, LAUNCHES + 1):
            process, name, sent = flood_from_arrival(session, bus, program)
            answer = bus.call(name, ROOT, PROPERTIES, "Get", "ss", (ACCESSIBLE, "Name"),
                              timeout=20000)
            check(f"launch {launch}: the program lives through {sent} unreadable calls "
                  "from its arrival", process.poll() is None, f"status {process.returncode}")
            check(f"launch {launch}: then it answers", answer == ("Cifrella6",), str(answer))
            if process.poll() is None:
                type_keys(session.display, until(MAIN, lambda: session.window(MAIN)), "alt+e")
                status = process.wait(timeout=20)
                check(f"launch {launch}: Esci ends it cleanly", status == 0, f"status {status}")
            session.program = None
    except AssertionError as error:
        check(f"the launches ran to their end: {error}", False)
    finally:
        session.close()
    return check.status()


if __name__ == "__main__":
    sys.exit(main())
