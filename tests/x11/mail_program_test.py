#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Cifrella 6 developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The contact label of the rules window starts the desktop's mail program:
the default handler of mailto: in a private freedesktop configuration, a stub
that records its arguments. Real X clicks under Xvfb on the real program.

- a click starts the stub once, with no arguments; so does a double click;
- with no handler, with a handler whose program is missing, and with one
  whose program is not executable, the information box "Cifrella info"
  opens, and the game goes on.

Usage: mail_program_test.py PATH-TO-CIFRELLA6
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

from support.results import Checks
from support.titles import INFO, MAIN, RULES
from support.xsession import find_window, XServer, type_keys, until, xdotool

# The contact label in the rules window, and its middle.
LABEL = (8 + 40, 576 + 6)


def desktop(home, handler):
    """A private XDG configuration whose mailto: handler runs handler
    (None: no handler at all)."""
    config, data = os.path.join(home, "config"), os.path.join(home, "data")
    os.makedirs(os.path.join(data, "applications"))
    os.makedirs(config)
    if handler:
        with open(os.path.join(data, "applications", "stubmail.desktop"), "w") as f:
            f.write("[Desktop Entry]\nType=Application\nName=Stub mail\n"
                    f"Exec={handler} %u\nMimeType=x-scheme-handler/mailto;\n")
        with open(os.path.join(config, "mimeapps.list"), "w") as f:
            f.write("[Default Applications]\nx-scheme-handler/mailto=stubmail.desktop\n")
    return {"XDG_CONFIG_HOME": config, "XDG_CONFIG_DIRS": config, "XDG_DATA_HOME": data,
            "XDG_DATA_DIRS": data}


def session(display, program, xdg, clicks):
    """Runs the program, opens the rules, clicks the contact label as each of
    clicks says (1: a click, 2: a double click), waiting after each for
    settle(); returns the program, still running."""
    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", **xdg)
    game = subprocess.Popen([program], env=env)
    main = until("the main window", lambda: find_window(display, MAIN))
    type_keys(display, main, "alt+r")
    rules = until("the rules window", lambda: find_window(display, RULES))
    for count in clicks:
        # --sync waits for a move: start from elsewhere.
        xdotool(display, "mousemove", "--sync", "0", "0")
        xdotool(display, "mousemove", "--window", rules, "--sync", *map(str, LABEL))
        xdotool(display, "click", "--repeat", str(count), "--delay", "60", "1")
        yield game


def main():
    program = sys.argv[1]
    with XServer() as xvfb:
        display = xvfb.display
        work = tempfile.mkdtemp(prefix="cifrella-mail-")
        check = Checks()

        try:
            # The stub records one line per start: the number of arguments, then them.
            calls = os.path.join(work, "calls")
            stub = os.path.join(work, "stubmail")
            with open(stub, "w") as f:
                f.write(f'#!/bin/sh\necho "$#:$*" >> {calls}\n')
            os.chmod(stub, 0o755)

            def recorded():
                try:
                    with open(calls) as f:
                        return f.read().splitlines()
                except FileNotFoundError:
                    return []

            xdg = desktop(os.path.join(work, "stub"), stub)
            runs = session(display, program, xdg, [1, 2])
            game = next(runs)
            try:
                until("the stub's start", lambda: len(recorded()) >= 1, timeout=10)
            except AssertionError:
                pass
            check("a click starts the mail program once, with no arguments",
                  recorded() == ["0:"], str(recorded()))
            next(runs)
            time.sleep(1.0)  # any second start would have come by now
            check("a double click starts it once more, with no arguments",
                  recorded() == ["0:", "0:"], str(recorded()))
            check("no message box", find_window(display, INFO) is None)
            game.kill()
            game.wait()

            not_executable = os.path.join(work, "plainfile")
            with open(not_executable, "w") as f:
                f.write("#!/bin/sh\nexit 0\n")
            for what, handler in [("no mail handler", None),
                                  ("a handler whose program is missing",
                                   os.path.join(work, "no-such-mailer")),
                                  ("a handler whose program is not executable", not_executable)]:
                home = tempfile.mkdtemp(dir=work)
                shutil.rmtree(home)
                game = next(session(display, program, desktop(home, handler), [1]))
                try:
                    box = until("the information box", lambda: find_window(display, INFO), timeout=10)
                    type_keys(display, box, "Return")
                    until("the box to close", lambda: find_window(display, INFO) is None)
                    check(f"{what}: the information box, then the game goes on",
                          game.poll() is None and find_window(display, RULES) is not None)
                except AssertionError as error:
                    check(f"{what}: the information box", False, str(error))
                game.kill()
                game.wait()
        finally:
            shutil.rmtree(work, ignore_errors=True)

    return check.status()


if __name__ == "__main__":
    sys.exit(main())
