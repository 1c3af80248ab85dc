#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Cifrella 6 developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""End to end in a real X session: the program under Xvfb with a private
D-Bus session and the AT-SPI accessibility bus, driven only with real X
input (xdotool) and read only through the accessibility interface (pyatspi).

A piloted game from launch to win, a refused guess with its message box
read and dismissed, the rules window opened and closed, and the exit by
"Esci" with status 0. Screenshots of the three windows go to SHOTS.

Run inside its own session bus: dbus-run-session -- e2e_test.py PROGRAM SHOTS
"""

import os
import signal
import subprocess
import sys
import time

from support.a11ysession import A11ySession
from support.results import Checks
from support.titles import DIALOG, INFO, MAIN, RULES
from support.xsession import type_keys, until, xdotool


class Session(A11ySession):
    """The accessibility session, with real X input and screenshots."""

    def keys(self, title, *keys):
        """Real key presses into the window with this title."""
        window = until(f"window {title!r}", lambda: self.window(title))
        type_keys(self.display, window, *keys)

    def click(self, x, y):
        """A real click at a point of the screen."""
        xdotool(self.display, "mousemove", "--sync", str(x), str(y))
        xdotool(self.display, "click", "1")

    def shot(self, title, path):
        window = until(f"window {title!r}", lambda: self.window(title))
        time.sleep(0.3)  # let the window paint
        subprocess.run(["import", "-window", window, path], env=self.env, check=True, timeout=30)


class Accessibility:
    """What a screen reader sees of the program, through AT-SPI."""

    def __init__(self):
        import pyatspi
        self.atspi = pyatspi

    def application(self):
        desktop = self.atspi.Registry.getDesktop(0)
        # Nothing here runs the event loop that keeps the client's cache of
        # applications and windows current: ask afresh each time.
        desktop.clearCache()
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == "Cifrella6":
                return app
        return None

    def walk(self, node, depth=0):
        if node is None or depth > 30:
            return
        yield node
        for i in range(node.childCount):
            yield from self.walk(node.getChildAtIndex(i), depth + 1)

    def showing(self, node):
        return node.getState().contains(self.atspi.STATE_SHOWING)

    def frame(self, name):
        app = self.application()
        if app is None:
            return None
        for i in range(app.childCount):
            window = app.getChildAtIndex(i)
            if window is not None and window.name == name and self.showing(window):
                return window
        return None

    def find(self, root, name):
        return next((n for n in self.walk(root) if n.name == name), None)

    def texts(self, root):
        return [n.name for n in self.walk(root) if n.name and self.showing(n)]

    def centre(self, node):
        """Where a control is on the screen, as a screen reader's review cursor finds it."""
        box = node.queryComponent().getExtents(self.atspi.DESKTOP_COORDS)
        return box.x + box.width // 2, box.y + box.height // 2

    def list_lines(self, root, list_name):
        lst = self.find(root, list_name)
        return [lst.getChildAtIndex(i).name for i in range(lst.childCount)] if lst else []


def main():
    signal.alarm(240)  # never hang a test run
    program, shots = sys.argv[1], sys.argv[2]
    os.makedirs(shots, exist_ok=True)
    session = None
    check = Checks()

    try:
        # The program asks for the accessibility bus once, when it starts:
        # the bus is there first.
        session = Session()
        a11y = Accessibility()
        # The registry of applications starts on the first question; have it
        # running before the program announces itself.
        until("the accessibility registry",
              lambda: a11y.atspi.Registry.getDesktop(0).childCount >= 0)
        game = session.start(program)
        main_frame = until("the main window on the accessibility bus", lambda: a11y.frame(MAIN))
        check("main window announced", main_frame.name == MAIN)
        session.shot(MAIN, os.path.join(shots, "main-window.png"))

        # A piloted game: Ctrl+P, the secret, Alt+O.
        session.keys(MAIN, "ctrl+p")
        dialog = until("the secret-entry dialog", lambda: a11y.frame(DIALOG))
        check("dialog announced", a11y.find(dialog, "Cifra segreta 1") is not None)
        session.keys(DIALOG, "3", "1", "4", "0")
        session.shot(DIALOG, os.path.join(shots, "secret-entry.png"))
        session.keys(DIALOG, "alt+o")
        until("the dialog to close", lambda: a11y.frame(DIALOG) is None)
        secret = [a11y.find(main_frame, f"Cifra segreta {i}") for i in range(1, 5)]
        values = [s.queryText().getText(0, -1) if s else None for s in secret]
        check("the secret stays masked to a screen reader", all(v in ("", "*") for v in values),
              str(values))

        # A guess typed as digits and Enter.
        session.keys(MAIN, "0", "1", "2", "3", "Return")
        lines = until("the first history line", lambda: a11y.list_lines(main_frame, "Risposte"))
        check("the letters of 0 1 2 3 are read", lines == ["B S S X"], str(lines))

        # A refused guess: its message box read and dismissed.
        session.keys(MAIN, "1", "1", "2", "3", "Return")
        box = until("the refusal message box", lambda: a11y.frame(INFO))
        heard = a11y.texts(box)
        check("the refusal is read",
              "La combinazione non è completa o contiene numeri uguali" in heard, str(heard))
        session.keys(INFO, "Return")
        until("the message box to close", lambda: a11y.frame(INFO) is None)

        # The winning guess, typed from the first box again: a click into it
        # (the focus stayed on the confirm button).
        session.click(*a11y.centre(a11y.find(main_frame, "Cifra 1 del tentativo")))
        session.keys(MAIN, "3", "1", "4", "0", "Return")
        win = until("the win message",
                    lambda: a11y.find(main_frame, "Hai indovinato con 2 tentativi"))
        check("the win message is read", win is not None and a11y.showing(win))
        check("ESATTO!!! is read", "ESATTO!!!" in a11y.texts(main_frame))
        session.shot(MAIN, os.path.join(shots, "main-window-won.png"))

        # The rules window, opened and closed by its return button.
        session.keys(MAIN, "alt+r")
        rules = until("the rules window", lambda: a11y.frame(RULES))
        check("the rules are read",
              any(t.startswith("Lo scopo del gioco") for t in a11y.texts(rules)))
        session.shot(RULES, os.path.join(shots, "rules.png"))
        session.keys(RULES, "alt+r")
        until("the rules window to close", lambda: a11y.frame(RULES) is None)

        # "Esci".
        session.keys(MAIN, "alt+e")
        status = game.wait(timeout=10)
        check("Esci ends the program with status 0", status == 0, f"status {status}")
    except Exception as error:
        check(f"the session ran to its end: {error}", False)
    finally:
        if session:
            session.close()

    return check.status()


if __name__ == "__main__":
    sys.exit(main())
