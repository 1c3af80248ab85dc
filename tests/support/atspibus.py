# SPDX-FileCopyrightText: 2026 Cifrella 6 developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A client of the accessibility bus, as a screen reader is one: any call,
its reply or its D-Bus error, and what an object declares."""

import xml.etree.ElementTree as ElementTree

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

__all__ = ["ACCESSIBLE", "PROPERTIES", "ROOT", "Bus", "GLib", "declared", "program_on_bus"]

ROOT = "/org/a11y/atspi/accessible/root"
PROPERTIES = "org.freedesktop.DBus.Properties"
ACCESSIBLE = "org.a11y.atspi.Accessible"


class Bus:
    def __init__(self, address):
        flags = (Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
                 | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION)
        self.connection = Gio.DBusConnection.new_for_address_sync(address, flags, None, None)

    def call(self, name, path, interface, method, signature=None, values=(), timeout=3000):
        """The reply's values, or the D-Bus error's name."""
        parameters = GLib.Variant(f"({signature})", tuple(values)) if signature else None
        try:
            reply = self.connection.call_sync(name, path, interface, method, parameters, None,
                                              Gio.DBusCallFlags.NONE, timeout, None)
            return reply.unpack()
        except GLib.Error as error:
            return Gio.DBusError.get_remote_error(error) or error.message


def declared(bus, name, path):
    """{interface: ({method: in-signature}, {property: access})} of an object."""
    reply = bus.call(name, path, "org.freedesktop.DBus.Introspectable", "Introspect")
    shape = {}
    if isinstance(reply, tuple):
        for element in ElementTree.fromstring(reply[0]).iter("interface"):
            methods = {m.get("name"): "".join(a.get("type") for a in m.iter("arg")
                                              if a.get("direction", "in") == "in")
                       for m in element.iter("method")}
            properties = {p.get("name"): p.get("access") for p in element.iter("property")}
            shape[element.get("name")] = (methods, properties)
    return shape


def program_on_bus(bus, timeout=3000):
    """The name under which the game's accessibility bridge is on the bus,
    or None while it is not there."""
    names = bus.call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                     "ListNames")[0]
    return next((name for name in names if name.startswith(":") and bus.call(
        name, ROOT, PROPERTIES, "Get", "ss", (ACCESSIBLE, "Name"), timeout=timeout)
        == ("Cifrella6",)), None)
