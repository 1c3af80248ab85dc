#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Cifrella 6 developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Calls from any client of the accessibility bus cannot end the program.

The real program runs under Xvfb with the AT-SPI bus. Every accessible object
it exposes gets Properties.GetAll, Get and Set with missing and mistyped
arguments, and every method of its AT-SPI interfaces with no arguments, with
arguments of the wrong type and with well-typed edge values (methods that act
on the game, such as DoAction or InsertText, only with bad arguments). Each
call must get a reply or a D-Bus error, and the program must stay alive.

Run inside its own session bus: dbus-run-session -- atspi_calls_test.py PROGRAM
"""

import os
import signal
import sys
import xml.etree.ElementTree as ElementTree

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from a11ysession import A11ySession, until  # noqa: E402

ROOT = "/org/a11y/atspi/accessible/root"
PROPERTIES = "org.freedesktop.DBus.Properties"
ACCESSIBLE = "org.a11y.atspi.Accessible"
# Methods that act on the game: called only with bad arguments.
ACTING = {"DoAction", "SetTextContents", "InsertText", "DeleteText", "CutText", "CopyText",
          "PasteText", "GrabFocus", "SetExtents", "SetPosition", "SetSize", "ScrollTo",
          "ScrollToPoint", "SelectChild", "DeselectChild", "SelectAll", "ClearSelection",
          "DeselectSelectedChild", "AddSelection", "RemoveSelection", "SetSelection",
          "SetCaretOffset", "SetCurrentValue", "SelectRow", "SelectColumn", "UnselectRow",
          "UnselectColumn"}
EDGE = {"i": [-1, 2**31 - 1], "u": [0, 2**32 - 1], "s": ["", "\u00e8" * 3], "b": [True],
        "d": [-1.0], "n": [-1], "q": [65535], "x": [-1], "t": [2**64 - 1]}


class Bus:
    def __init__(self, address):
        flags = (Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
                 | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION)
        self.connection = Gio.DBusConnection.new_for_address_sync(address, flags, None, None)

    def call(self, name, path, interface, method, signature=None, values=()):
        """The reply's values, or the D-Bus error's name."""
        parameters = GLib.Variant(f"({signature})", tuple(values)) if signature else None
        try:
            reply = self.connection.call_sync(name, path, interface, method, parameters, None,
                                              Gio.DBusCallFlags.NONE, 2000, None)
            return reply.unpack()
        except GLib.Error as error:
            return Gio.DBusError.get_remote_error(error) or error.message


def main():
    signal.alarm(240)
    program = sys.argv[1]
    session = A11ySession()
    failures = []
    calls = 0
    try:
        game = session.start(program)
        bus = Bus(session.bus_address)

        def program_name(name):
            reply = bus.call(name, ROOT, PROPERTIES, "Get", "ss", (ACCESSIBLE, "Name"))
            return isinstance(reply, tuple) and reply[0] == "Cifrella6"

        def find_program():
            names = bus.call("org.freedesktop.DBus", "/org/freedesktop/DBus",
                             "org.freedesktop.DBus", "ListNames")[0]
            return next((n for n in names if n.startswith(":") and program_name(n)), None)

        name = until("the program on the accessibility bus", find_program)
        until("the main window", lambda: session.window("Cifrella 6  _by Zorlino"))

        paths, todo = [], [ROOT]
        while todo and len(paths) < 400:
            path = todo.pop()
            paths.append(path)
            children = bus.call(name, path, ACCESSIBLE, "GetChildren")
            if isinstance(children, tuple):
                todo += [child_path for child_name, child_path in children[0]
                         if child_name == name and child_path not in paths]

        def check(path, interface, method, signature=None, values=()):
            nonlocal calls
            calls += 1
            reply = bus.call(name, path, interface, method, signature, values)
            if game.poll() is not None:
                raise AssertionError(f"the program ended (status {game.returncode}) on "
                                     f"{interface}.{method}({signature or ''}) at {path}")
            if reply in ("org.freedesktop.DBus.Error.NoReply", "Timeout was reached"):
                failures.append(f"no reply to {interface}.{method}({signature}) at {path}")

        for path in paths:
            introspection = bus.call(name, path, "org.freedesktop.DBus.Introspectable",
                                     "Introspect")
            interfaces = {}
            if isinstance(introspection, tuple):
                for element in ElementTree.fromstring(introspection[0]).iter("interface"):
                    if element.get("name").startswith("org.a11y.atspi"):
                        interfaces[element.get("name")] = [
                            (m.get("name"), "".join(a.get("type") for a in m.iter("arg")
                                                    if a.get("direction", "in") == "in"))
                            for m in element.iter("method")]
            for interface in list(interfaces) + [ACCESSIBLE, ""]:
                check(path, PROPERTIES, "GetAll", "s", (interface,))
                check(path, PROPERTIES, "Get", "s", (interface,))
                check(path, PROPERTIES, "Get", "ii", (1, 2))
                check(path, PROPERTIES, "Set", "ss", (interface, "Name"))
            check(path, PROPERTIES, "GetAll")
            check(path, PROPERTIES, "Get")
            for interface, methods in interfaces.items():
                for method, signature in methods:
                    check(path, interface, method)
                    check(path, interface, method, "s", ("x",))
                    if signature and method not in ACTING and all(t in EDGE for t in signature):
                        for k in range(2):
                            values = [EDGE[t][min(k, len(EDGE[t]) - 1)] for t in signature]
                            check(path, interface, method, signature, values)

        reply = bus.call(name, ROOT, PROPERTIES, "Get", "ss", (ACCESSIBLE, "Name"))
        if reply != ("Cifrella6",):
            failures.append(f"Get Name after the calls: {reply}")
        print(f"{calls} calls on {len(paths)} objects")
    except AssertionError as error:
        failures.append(str(error))
    finally:
        session.close()
    for failure in failures:
        print(f"FAIL: {failure}")
    print("PASS" if not failures else f"{len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
