#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Cifrella 6 developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The cost of the accessibility bus guard: the round trip of the calls a
screen reader makes most, to the game through the guard and to the same
game with Qt's bridge alone, both running at once on one Xvfb display and
one AT-SPI bus, the calls interleaved.

Run inside its own session bus:
dbus-run-session -- guard_calls.py GAME UNGUARDED [ROUNDS]
"""

import statistics
import sys
import time

from support.a11ysession import A11ySession
from support.atspibus import ACCESSIBLE, PROPERTIES, ROOT, Bus
from support.titles import MAIN
from support.xsession import until

TEXT = "org.a11y.atspi.Text"


def program_names(bus):
    """{pid: bus name} of every copy of the game on the bus."""
    found = {}
    names = bus.call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                     "ListNames")[0]
    for name in (n for n in names if n.startswith(":")):
        if bus.call(name, ROOT, PROPERTIES, "Get", "ss", (ACCESSIBLE, "Name")) == ("Cifrella6",):
            pid = bus.call("org.freedesktop.DBus", "/org/freedesktop/DBus",
                           "org.freedesktop.DBus", "GetConnectionUnixProcessID", "s", (name,))[0]
            found[pid] = name
    return found


def find(bus, name, path, label):
    """The path of the first object under path with this accessible name."""
    todo = [path]
    while todo:
        path = todo.pop(0)
        if bus.call(name, path, PROPERTIES, "Get", "ss", (ACCESSIBLE, "Name")) == (label,):
            return path
        reply = bus.call(name, path, ACCESSIBLE, "GetChildren")
        if isinstance(reply, tuple):
            todo += [p for n, p in reply[0] if n == name]
    return None


def main():
    game, unguarded = sys.argv[1], sys.argv[2]
    rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 2000
    session = A11ySession()
    try:
        programs = {"guard": session.background([game]),
                    "bridge alone": session.background([unguarded])}
        bus = Bus(session.bus_address)
        names = until("both games on the bus", lambda: (lambda found: found if len(found) == 2
                                                        else None)(program_names(bus)))
        calls = {}
        for label, process in programs.items():
            name = names[process.pid]
            frame = until("the main window", lambda: find(bus, name, ROOT, MAIN))
            box = find(bus, name, frame, "Cifra 1 del tentativo")
            calls[label] = {
                "GetRole": (name, box, ACCESSIBLE, "GetRole", None, ()),
                "GetName": (name, box, PROPERTIES, "Get", "ss", (ACCESSIBLE, "Name")),
                "GetText": (name, box, TEXT, "GetText", "ii", (0, -1)),
                "GetChildAtIndex": (name, frame, ACCESSIBLE, "GetChildAtIndex", "i", (0,)),
            }
        times = {label: {call: [] for call in calls[label]} for label in calls}
        for _ in range(rounds):
            for call in calls["guard"]:
                for label in calls:
                    started = time.perf_counter()
                    reply = bus.call(*calls[label][call])
                    times[label][call].append((time.perf_counter() - started) * 1e6)
                    if not isinstance(reply, tuple):
                        raise AssertionError(f"{label} {call}: {reply}")
    finally:
        session.close()

    print(f"AT-SPI round trip, median of {rounds} interleaved calls (µs)")
    print(f"  {'call':16} {'guard':>8} {'bridge alone':>13} {'ratio':>6}")
    for call in times["guard"]:
        guarded = statistics.median(times["guard"][call])
        alone = statistics.median(times["bridge alone"][call])
        print(f"  {call:16} {guarded:8.1f} {alone:13.1f} {guarded / alone:6.2f}")


if __name__ == "__main__":
    main()
