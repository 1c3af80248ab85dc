#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Cifrella 6 developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The real program under Xvfb ends with status 0 at once when its main
window is closed through the window system (WM_DELETE_WINDOW, as a window
manager sends it) or by "Esci". While the dialog is open the main window is
locked and ignores the close request.

Usage: exit_under_x11_test.py PATH-TO-CIFRELLA6
"""

import os
import subprocess
import sys
import time

from support.results import Checks
from support.titles import DIALOG, MAIN, RULES
from support.xsession import Desktop, XServer


def rules_hidden_after_use(desktop, main):
    desktop.keys(main, "alt+r")
    rules = desktop.wait_for(RULES)
    desktop.keys(rules, "alt+r")  # "Ritorno al gioco"
    desktop.wait_for(RULES, shown=False)
    desktop.close(main)


def dialog_hidden_after_use(desktop, main):
    desktop.keys(main, "ctrl+p")
    dialog = desktop.wait_for(DIALOG)
    desktop.keys(dialog, "0", "1", "2", "3", "Return")
    desktop.wait_for(DIALOG, shown=False)
    desktop.close(main)


def dialog_open_then_esci(desktop, main):
    desktop.keys(main, "ctrl+p")
    dialog = desktop.wait_for(DIALOG)
    desktop.close(main)  # ignored by the locked main window
    time.sleep(0.5)
    desktop.keys(dialog, "0", "1", "2", "3", "Return")
    desktop.wait_for(DIALOG, shown=False)
    desktop.keys(main, "alt+e")  # "Esci"


def rules_closed_then_esci(desktop, main):
    desktop.keys(main, "alt+r")
    rules = desktop.wait_for(RULES)
    desktop.close(rules)
    desktop.wait_for(RULES, shown=False)
    desktop.keys(main, "alt+e")  # "Esci"


SCENARIOS = [rules_hidden_after_use, dialog_hidden_after_use, dialog_open_then_esci,
             rules_closed_then_esci]


def main():
    program = sys.argv[1]
    with XServer() as server:
        name = server.display
        check = Checks()
        desktop = Desktop(name)
        for scenario in SCENARIOS:
            game = subprocess.Popen([program], env=dict(os.environ, DISPLAY=name,
                                                        QT_QPA_PLATFORM="xcb"))
            try:
                main_window = desktop.wait_for(MAIN)
                scenario(desktop, main_window)
                closed = time.monotonic()
                status = game.wait(timeout=10)
                elapsed = time.monotonic() - closed
                left = [t for t in (MAIN, RULES, DIALOG) if desktop.windows(t)]
                check(f"{scenario.__name__}: status {status}, ended {elapsed * 1000:.0f} ms "
                      f"after the close, windows left {left}",
                      status == 0 and elapsed < 1.0 and not left)
            except Exception as error:  # report and go on with the next scenario
                check(scenario.__name__, False, error)
            finally:
                if game.poll() is None:
                    game.kill()
                    game.wait()
    return check.status()


if __name__ == "__main__":
    sys.exit(main())
