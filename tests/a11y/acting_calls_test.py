#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Cifrella 6 developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A client of the accessibility bus acts on the game only where a person
at the keyboard and mouse could act at that moment.

The real program runs under Xvfb with the AT-SPI bus and is played with
real keys and clicks. In each state where a person could not act on a
control (the rules window or the secret-entry dialog open, a message box
up, the dialog hidden after "Ok", the secret masked or shown, a won game),
acting calls on it (an action, a text write, a focus grab) must get a D-Bus
error within 3 s, the program must live, and nothing any object exposes may
change. Where a person could act, the call must do what the key or the click
does: a digit written into the focused guess box moves the focus on, as a
typed digit does; "Casuale" pressed on the enabled menu starts a new game.
The secret written with the dialog must win afterwards: no refused call
changed it.

Run inside its own session bus: dbus-run-session -- acting_calls_test.py PROGRAM
"""

import signal
import sys
import tempfile

from support.a11ysession import A11ySession
from support.atspibus import ACCESSIBLE, PROPERTIES, ROOT, Bus, declared, program_on_bus
from support.results import Checks
from support.titles import DIALOG, INFO, MAIN, RULES
from support.xsession import give_focus, type_keys, until, xdotool

ACTION = "org.a11y.atspi.Action"
COMPONENT = "org.a11y.atspi.Component"
EDITABLE = "org.a11y.atspi.EditableText"
TEXT = "org.a11y.atspi.Text"
STATE_FOCUSED = 12
SECRET = "3140"


class Game:
    """The program's objects on the bus, found by window and name."""

    def __init__(self, bus, name):
        self.bus, self.name = bus, name

    def call(self, path, interface, method, signature=None, values=()):
        return self.bus.call(self.name, path, interface, method, signature, values)

    def get(self, path, interface, prop):
        reply = self.call(path, PROPERTIES, "Get", "ss", (interface, prop))
        return reply[0] if isinstance(reply, tuple) else None

    def objects(self):
        """{(window name, object name): path} of every named object."""
        found, todo = {}, [(ROOT, None)]
        while todo:
            path, window = todo.pop()
            name = self.get(path, ACCESSIBLE, "Name") or ""
            if path != ROOT and window is None:
                window = name
            found.setdefault((window, name), path)
            children = self.call(path, ACCESSIBLE, "GetChildren")
            if isinstance(children, tuple):
                todo += [(child, window) for owner, child in children[0] if owner == self.name]
        return found

    def path(self, window, name):
        return until(f"'{name}' in '{window}'", lambda: self.objects().get((window, name)))

    def snapshot(self):
        """Everything each object exposes that an acting call could change:
        its name, its text, its states."""
        seen, todo = {}, [ROOT]
        while todo:
            path = todo.pop()
            if path in seen:
                continue
            shape = declared(self.bus, self.name, path)
            text = self.call(path, TEXT, "GetText", "ii", (0, -1)) if TEXT in shape else None
            # The announcement of a result forgets its words after a while.
            if self.call(path, ACCESSIBLE, "GetRoleName") != ("notification",):
                seen[path] = (self.get(path, ACCESSIBLE, "Name"), text,
                              self.call(path, ACCESSIBLE, "GetState"))
            else:
                seen[path] = None
            children = self.call(path, ACCESSIBLE, "GetChildren")
            if isinstance(children, tuple):
                todo += [child for owner, child in children[0] if owner == self.name]
        return seen

    def settled(self):
        """A snapshot that a second one a moment later repeats."""
        last = None

        def same():
            nonlocal last
            now = self.snapshot()
            steady, last = now == last, now
            return steady

        until("the program to settle", same)
        return last

    def focused(self, path):
        reply = self.call(path, ACCESSIBLE, "GetState")
        return isinstance(reply, tuple) and bool(reply[0][0] & (1 << STATE_FOCUSED))

    def text(self, path):
        reply = self.call(path, TEXT, "GetText", "ii", (0, -1))
        return reply[0] if isinstance(reply, tuple) else reply


def main():
    signal.alarm(240)
    program = sys.argv[1]
    session = A11ySession()
    check = Checks()
    errors = tempfile.TemporaryFile("w+")
    try:
        process = session.start(program, stderr=errors)
        bus = Bus(session.bus_address)

        game = Game(bus, until("the program on the accessibility bus",
                               lambda: program_on_bus(bus)))
        main_window = until("the main window", lambda: session.window(MAIN))

        def keys(title, *pressed):
            type_keys(session.display, until(title, lambda: session.window(title)), *pressed)

        def click(window_id, x, y):
            xdotool(session.display, "mousemove", "--window", str(window_id), str(x), str(y),
                    "click", "1")

        def refused(state, window, name, interface, method, signature=None, values=()):
            """The call gets an error at once and changes nothing."""
            path = game.path(window, name)
            before = game.settled()
            reply = game.call(path, interface, method, signature, values)
            what = f"{state}: {interface.rsplit('.', 1)[1]}.{method}{values} on '{name}'"
            check(f"{what} is refused",
                  isinstance(reply, str) and reply.startswith("org.freedesktop.DBus.Error.")
                  and "NoReply" not in reply and "Timeout" not in reply, str(reply))
            check(f"{what}: the program lives", process.poll() is None,
                  f"status {process.returncode}")
            after = game.settled()
            changed = [p for p in set(before) | set(after) if before.get(p) != after.get(p)]
            check(f"{what}: nothing changed", not changed,
                  "; ".join(f"{p}: {before.get(p)} -> {after.get(p)}" for p in changed[:3]))

        guess = [f"Cifra {n} del tentativo" for n in range(1, 5)]
        entry = [f"Cifra segreta {n}" for n in range(1, 5)]

        # A person can type a digit into the focused guess box: so can a
        # client, and the focus moves on as for a typed digit.
        give_focus(session.display, main_window)
        first = game.path(MAIN, guess[0])
        until("the first guess box focused", lambda: game.focused(first))
        reply = game.call(first, EDITABLE, "SetTextContents", "s", ("9",))
        check("a digit above 5 written into a box is erased, as when typed",
              reply == (False,) and game.text(first) == "" and game.focused(first),
              f"{reply}, '{game.text(first)}'")
        reply = game.call(first, EDITABLE, "SetTextContents", "s", ("1",))
        check("a digit written into the focused guess box is taken", reply == (True,),
              str(reply))
        check("the digit stays in the box", game.text(first) == "1", game.text(first))
        # The word or sentence at the end of a box that holds text: the
        # toolkit's own search for it never came back.
        for offset, unit in ((-1, 1), (1, 4)):
            reply = game.call(first, TEXT, "GetTextAtOffset", "iu", (offset, unit))
            check(f"GetTextAtOffset({offset}, {unit}) at the end of a box's text is answered",
                  reply == ("", 1, 1), str(reply))
        second = game.path(MAIN, guess[1])
        check("the focus moved on to the second box", until("focus", lambda: game.focused(second),
                                                          timeout=3))
        keys(MAIN, "0", "2", "3", "Return")
        answers = game.path(MAIN, "Risposte")
        until("a line of answers", lambda: game.get(answers, ACCESSIBLE, "ChildCount") == 1)

        # "Casuale" on the enabled menu is a new game: the lists empty.
        casuale = game.path(MAIN, "Casuale")
        reply = game.call(casuale, ACTION, "DoAction", "i", (0,))
        check("Casuale pressed on the enabled menu is taken", reply == (True,), str(reply))
        check("Casuale starts a new game",
              until("the lists to empty",
                    lambda: game.get(answers, ACCESSIBLE, "ChildCount") == 0, timeout=3))

        # The rules window open: the main window is locked.
        keys(MAIN, "alt+r")
        until("the rules window", lambda: session.window(RULES))
        refused("rules open", MAIN, "Casuale", ACTION, "DoAction", "i", (0,))
        refused("rules open", MAIN, guess[0], EDITABLE, "SetTextContents", "s", ("1",))
        refused("rules open", MAIN, guess[0], COMPONENT, "GrabFocus")
        keys(RULES, "alt+r")
        until("the rules window to close", lambda: not session.window(RULES))

        # The dialog open: the main window is locked, the rules window hidden.
        keys(MAIN, "ctrl+p")
        until("the dialog", lambda: session.window(DIALOG))
        refused("dialog open", MAIN, "Casuale", ACTION, "DoAction", "i", (0,))
        refused("dialog open", MAIN, guess[0], EDITABLE, "SetTextContents", "s", ("1",))
        refused("dialog open", MAIN, "Conferma combinazione", ACTION, "DoAction", "i", (0,))
        refused("dialog open", RULES, "Ritorno al gioco", ACTION, "DoAction", "i", (0,))
        # Its focused first box takes a digit as typed: the focus moves on.
        box = game.path(DIALOG, entry[0])
        until("the dialog's first box focused", lambda: game.focused(box))
        reply = game.call(box, EDITABLE, "SetTextContents", "s", (SECRET[0],))
        check("a digit written into the dialog's focused box is taken", reply == (True,),
              str(reply))
        check("the dialog's focus moved on",
              until("focus", lambda: game.focused(game.path(DIALOG, entry[1])), timeout=3))
        keys(DIALOG, *SECRET[1:], "alt+o")
        until("the dialog to hide", lambda: not session.window(DIALOG))

        # The dialog hidden after "Ok".
        refused("dialog hidden", DIALOG, entry[0], EDITABLE, "SetTextContents", "s", ("2",))
        refused("dialog hidden", DIALOG, "Ok", ACTION, "DoAction", "i", (0,))

        # "Conferma" pressed with empty boxes: the reply does not wait for
        # the message box that the press opens.
        reply = game.call(game.path(MAIN, "Conferma combinazione"), ACTION, "DoAction", "i",
                          (0,))
        check("Conferma pressed on the enabled window is answered at once", reply == (True,),
              str(reply))
        until("the message box", lambda: session.window(INFO))
        keys(INFO, "Return")
        until("the message box to close", lambda: not session.window(INFO))

        # A message box up: a refused guess.
        keys(MAIN, "1", "1", "2", "3", "Return")
        until("the message box", lambda: session.window(INFO))
        refused("message box up", MAIN, "Casuale", ACTION, "DoAction", "i", (0,))
        refused("message box up", MAIN, guess[0], EDITABLE, "SetTextContents", "s", ("1",))
        keys(INFO, "Return")
        until("the message box to close", lambda: not session.window(INFO))

        # The secret masked, then shown by the reveal gesture ("#" in the
        # fourth guess box, a click on the hidden picture's place at the
        # window's bottom right corner), then masked again by a click on the window.
        refused("secret masked", MAIN, entry[0], EDITABLE, "SetTextContents", "s", ("",))
        refused("secret masked", MAIN, entry[0], EDITABLE, "InsertText", "isi", (0, "9", 1))
        secret_box = game.path(MAIN, entry[0])
        extents = game.call(secret_box, COMPONENT, "GetExtents", "u", (1,))[0]
        origin = (extents[0] - 24, extents[1] - 24)  # the client area, in the window
        click(main_window, origin[0] + 30, origin[1] + 60)  # the first guess box
        keys(MAIN, "1", "2", "3", "numbersign")
        click(main_window, origin[0] + 328, origin[1] + 210)  # below and right of the lists
        check("the reveal gesture shows the secret",
              until("the secret shown", lambda: game.text(secret_box) == SECRET[0], timeout=5))
        refused("secret shown", MAIN, entry[0], EDITABLE, "SetTextContents", "s", ("9",))
        click(main_window, origin[0] + 10, origin[1] + 40)
        until("the secret masked", lambda: game.text(secret_box) != SECRET[0])

        # The secret is still the one written: it wins.
        click(main_window, origin[0] + 30, origin[1] + 60)
        keys(MAIN, *SECRET, "Return")
        won = until("the win", lambda: game.objects().get((MAIN, "Hai indovinato con 1 tentativi")),
                    timeout=5)
        check("the secret written with the dialog wins", won is not None)
        refused("game won", MAIN, guess[0], EDITABLE, "InsertText", "isi", (0, "1", 1))
        refused("game won", MAIN, "Conferma combinazione", ACTION, "DoAction", "i", (0,))
        refused("game won", MAIN, entry[0], EDITABLE, "SetTextContents", "s", ("9",))
        check("the program lives to the end", process.poll() is None,
              f"status {process.returncode}")
    except AssertionError as error:
        check(f"the session ran to its end: {error}", False)
    finally:
        session.close()
    errors.seek(0)
    printed = [line for line in errors.read().splitlines() if "SetFocus" in line or
               "QLineEdit" in line]
    check("the program printed no control failure", not printed, "; ".join(printed))
    return check.status()


if __name__ == "__main__":
    sys.exit(main())
