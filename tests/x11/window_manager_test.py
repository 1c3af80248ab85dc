#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Cifrella 6 developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The real program under window managers (openbox, xfwm4) on Xvfb: a
player is never left with the locked main window and no way back.

With the rules window or the secret-entry dialog open:
- minimised, then the main window activated: the other window is back, in
  front and active;
- a close request to the main window (as its close box sends it): the
  program goes on, and the other window is in front and active.

Usage: window_manager_test.py PATH-TO-CIFRELLA6
"""

import subprocess
import sys
import time

from support.results import Checks
from support.titles import DIALOG, MAIN, RULES
from support.xsession import Desktop, XServer, find_window, until, xdotool


def find(display, title):
    """The client window with this title that the window manager shows."""
    window = find_window(display, title)
    return int(window) if window else None


def active(display):
    try:
        return int(xdotool(display, "getactivewindow").strip())
    except subprocess.CalledProcessError:
        return None


# openbox lets the dialog and the rules window be minimised; xfwm4 honours
# their hints and offers no minimise box, so there they can only be buried.
MINIMISES = {"openbox": True, "xfwm4": False}


def main():
    program = sys.argv[1]
    check = Checks()
    for name, minimises in MINIMISES.items():
        with XServer(window_manager=name) as server:
            scenarios(check, program, name, server.display, server.env, minimises)
    return check.status()


def scenarios(check, program, wm_name, display, env, minimises):
    desktop = Desktop(display)
    for command, title in (("alt+r", RULES), ("ctrl+p", DIALOG)):
        game = subprocess.Popen([program], env=dict(env, QT_QPA_PLATFORM="xcb"))
        try:
            main_window = until("the main window", lambda: find(display, MAIN))
            xdotool(display, "windowactivate", "--sync", str(main_window))
            time.sleep(0.3)
            xdotool(display, "key", command)
            other = until(f"window {title!r}", lambda: find(display, title))

            if minimises:
                # Minimised, then the main window activated: it comes back.
                xdotool(display, "windowminimize", str(other))
                time.sleep(0.5)
                xdotool(display, "windowactivate", str(main_window))
                until(f"{title!r} back and active after being minimised",
                      lambda: find(display, title) and active(display) == other)
                check(f"{wm_name}, {title}: minimised, it comes back with the main window", True)
            else:
                # Buried under the main window, which the player activates.
                xdotool(display, "windowactivate", str(main_window))
                until(f"{title!r} active after the main window's activation",
                      lambda: active(display) == other)
                check(f"{wm_name}, {title}: the main window activated, it comes to the front",
                      True)

            desktop.close(desktop.x.create_resource_object("window", main_window))
            time.sleep(0.5)
            until(f"{title!r} active after the close request",
                  lambda: active(display) == other)
            if game.poll() is not None:
                raise AssertionError(f"the program ended with status {game.returncode}")
            check(f"{wm_name}, {title}: the locked main window's close box brings it to the "
                  "front", True)
        except AssertionError as error:
            check(f"{wm_name}, {title}: {error}", False,
                  f"shown: {find(display, title)}, active: {active(display)}, "
                  f"it: {other if 'other' in locals() else None}")
        finally:
            game.kill()
            game.wait()


if __name__ == "__main__":
    sys.exit(main())
