#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Cifrella 6 developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""No program on the accessibility bus can read the masked secret or the
letter of a single position, anywhere in the tree, hidden windows included.

The real program runs under Xvfb with the AT-SPI bus. After a random draw
and a judged guess, after a piloted secret handed over with "Ok", and after
a piloted entry left with Esc (which does nothing) and the close box, a
client walks every object the program exposes and reads its name, its
description, its text and its value. None may be a digit of the secret
(one character from 0 to 5, or the piloted secret 3140 in any spelling), a
lone feedback letter (B, S or X), or more than the mask in a secret box.

Run inside its own session bus: dbus-run-session -- secret_in_tree_test.py PROGRAM
"""

import re
import signal
import sys
import time

from support.a11ysession import A11ySession
from support.results import Checks
from support.atspibus import ACCESSIBLE, PROPERTIES, ROOT, Bus, declared, program_on_bus
from support.titles import DIALOG, MAIN
from support.xsession import close_window, type_keys, until

TEXT = "org.a11y.atspi.Text"
VALUE = "org.a11y.atspi.Value"
SECRET = "3140"
# A digit or a letter standing alone, or the piloted secret spelt out.
FORBIDDEN = re.compile(r"^\s*[0-5BSX]\s*$|3\W*1\W*4\W*0")


def exposed(bus, name):
    """(path, what, string) for everything every object exposes."""
    found, todo, seen = [], [ROOT], set()
    while todo:
        path = todo.pop()
        if path in seen:
            continue
        seen.add(path)
        shape = declared(bus, name, path)
        for prop in ("Name", "Description"):
            reply = bus.call(name, path, PROPERTIES, "Get", "ss", (ACCESSIBLE, prop))
            if isinstance(reply, tuple):
                found.append((path, prop, reply[0]))
        if TEXT in shape:
            reply = bus.call(name, path, TEXT, "GetText", "ii", (0, -1))
            if isinstance(reply, tuple):
                found.append((path, "text", reply[0]))
        if VALUE in shape:
            reply = bus.call(name, path, PROPERTIES, "Get", "ss", (VALUE, "CurrentValue"))
            if isinstance(reply, tuple):
                found.append((path, "value", str(reply[0])))
        children = bus.call(name, path, ACCESSIBLE, "GetChildren")
        if isinstance(children, tuple):
            todo += [child for owner, child in children[0] if owner == name]
    return found


def main():
    signal.alarm(200)
    program = sys.argv[1]
    session = A11ySession()
    check = Checks(below=True)
    try:
        session.start(program)
        bus = Bus(session.bus_address)

        name = until("the program on the accessibility bus", lambda: program_on_bus(bus))
        main_window = until("the main window", lambda: session.window(MAIN))

        def look(moment):
            strings = exposed(bus, name)
            leaks = [f"{what} of {path}: {text!r}" for path, what, text in strings
                     if FORBIDDEN.search(text)]
            check(f"{moment}: {len(strings)} strings read, no masked digit or lone letter",
                  not leaks, "\n      ".join(leaks))
            return strings

        type_keys(session.display, main_window, "0", "1", "2", "3", "Return")
        result = until("the guess judged", lambda: next((
            text for _, what, text in exposed(bus, name)
            if what == "Name" and re.fullmatch(r"[BSX]( [BSX]){3}", text)), None))
        if result == "B B B B":
            # The draw was 0 1 2 3 (one run in 360): a won game shows its
            # secret.
            print("NOTE the random game was won by its first guess: its secret is shown")
        else:
            look("after a random draw and a judged guess")

        type_keys(session.display, main_window, "ctrl+p")
        dialog = until("the dialog", lambda: session.window(DIALOG))
        type_keys(session.display, dialog, *SECRET, "alt+o")
        until("the dialog to hide", lambda: not session.window(DIALOG))
        look("after a piloted secret handed over with Ok")

        type_keys(session.display, main_window, "ctrl+p")
        dialog = until("the dialog", lambda: session.window(DIALOG))
        type_keys(session.display, dialog, *"2345", "Escape")

        refused = []

        def closed():
            # The close box again every second, as a player would if the
            # first click came while the keys were still being handled.
            if session.window(DIALOG):
                try:
                    close_window(session.display, dialog)
                except Exception as error:  # the window may have gone meanwhile
                    refused.append(str(error))
                time.sleep(1.0)
            return not session.window(DIALOG)
        try:
            until("the dialog to close", closed)
        except AssertionError as error:
            alive = "running" if session.program.poll() is None else \
                f"ended with {session.program.returncode}"
            raise AssertionError(f"{error} (the program {alive}; "
                                 f"close requests that failed: {refused[-3:]})") from None
        strings = look("after an entry left with Esc and the close box")
        # The walk reached the secret boxes (3140 behind their masks).
        names = {path: text for path, what, text in strings if what == "Name"}
        read = [text for path, what, text in strings
                if what == "text" and names.get(path, "").startswith("Cifra segreta")]
        check("the walk read the four secret boxes, each a mask or empty",
              len(read) == 4 and all(text in ("", "*") for text in read), read)
    except AssertionError as error:
        check(str(error), False)
    finally:
        session.close()
    return check.status()


if __name__ == "__main__":
    sys.exit(main())
