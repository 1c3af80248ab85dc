#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Cifrella 6 developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Real X keys in quick succession on the real program under Xvfb: an access
key and a command 25 ms apart. The access key judges the guess at once; the
command then locks the main window or starts a new game, and nothing runs
late: no fatal error, no refusal box over the new state.

Usage: quick_keys_test.py PATH-TO-CIFRELLA6
"""

import os
import subprocess
import sys
import time

from support.results import Checks
from support.titles import DIALOG, INFO, MAIN, RULES
from support.xsession import XServer, find_window, type_keys, until

CASES = [
    ("Alt+C then Ctrl+P", ["alt+c", "ctrl+p"], DIALOG),
    ("Alt+C then Alt+R", ["alt+c", "alt+r"], RULES),
    ("Alt+C then Ctrl+S", ["alt+c", "ctrl+s"], None),
]


def main():
    program = sys.argv[1]
    with XServer() as xvfb:
        display = xvfb.display
        check = Checks()
        for what, keys, opens in CASES:
            game = subprocess.Popen([program], env=dict(os.environ, DISPLAY=display,
                                                        QT_QPA_PLATFORM="xcb"),
                                    stderr=subprocess.PIPE, text=True)
            try:
                main_window = until("the main window", lambda: find_window(display, MAIN))
                type_keys(display, main_window, "0", "1", "2", "3")
                subprocess.run(["xdotool", "key", "--delay", "25", *keys],
                               env=dict(os.environ, DISPLAY=display), check=True, timeout=10)
                if opens:
                    until(f"window {opens!r}", lambda: find_window(display, opens), timeout=10)
                time.sleep(0.5)  # far longer than the toolkit's 100 ms animated click
                ok = game.poll() is None and find_window(display, INFO) is None
                detail = f"status {game.poll()}, box {find_window(display, INFO)}"
            except AssertionError as error:
                ok, detail = False, str(error)
            game.kill()
            _, errors = game.communicate()
            if "errore irreversibile" in errors:
                ok, detail = False, errors.strip().splitlines()[-1]
            check(what, ok, detail)
    return check.status()


if __name__ == "__main__":
    sys.exit(main())
