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

import os
import subprocess
import sys
import time

from support.titles import DIALOG, MAIN, RULES
from support.xsession import (Desktop, find_window, start_session_bus, start_xvfb, stop, until,
                              xdotool)


def find(display, title):
    """The client window with this title that the window manager shows."""
    window = find_window(display, title)
    return int(window) if window else None


def active(display):
    try:
        return int(xdotool(display, "getactivewindow").strip())
    except subprocess.CalledProcessError:
        return None


# Each window manager, as a desktop session starts it.
# openbox lets the dialog and the rules window be minimised; xfwm4 honours
# their hints and offers no minimise box, so there they can only be buried.
WINDOW_MANAGERS = [
    ("openbox", ["openbox", "--sm-disable"], True),
    ("xfwm4", ["xfwm4", "--compositor=off", "--sm-client-disable"], False),
]


def main():
    program = sys.argv[1]
    failures = 0
    for name, command_line, minimises in WINDOW_MANAGERS:
        server, display = start_xvfb()
        bus, bus_address = start_session_bus()
        env = dict(os.environ, DISPLAY=display, DBUS_SESSION_BUS_ADDRESS=bus_address)
        wm = subprocess.Popen(command_line, env=env, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL, start_new_session=True)
        try:
            failures += scenarios(program, name, display, env, minimises)
        finally:
            stop(wm)
            stop(bus)
            server.terminate()
            server.wait()
    return 1 if failures else 0


def scenarios(program, wm_name, display, env, minimises):
    failures = 0
    desktop = Desktop(display)
    until("the window manager", lambda: subprocess.run(
        ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=env, capture_output=True,
        text=True).stdout.count("window id") > 0)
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
                print(f"PASS: {wm_name}, {title}: minimised, it comes back with the main window")
            else:
                # Buried under the main window, which the player activates.
                xdotool(display, "windowactivate", str(main_window))
                until(f"{title!r} active after the main window's activation",
                      lambda: active(display) == other)
                print(f"PASS: {wm_name}, {title}: the main window activated, it comes to the front")

            desktop.close(desktop.x.create_resource_object("window", main_window))
            time.sleep(0.5)
            until(f"{title!r} active after the close request",
                  lambda: active(display) == other)
            if game.poll() is not None:
                raise AssertionError(f"the program ended with status {game.returncode}")
            print(f"PASS: {wm_name}, {title}: the locked main window's close box brings it "
                  "to the front")
        except AssertionError as error:
            failures += 1
            print(f"FAIL: {wm_name}, {title}: {error} (shown: {find(display, title)}, "
                  f"active: {active(display)}, it: {other if 'other' in locals() else None})")
        finally:
            game.kill()
            game.wait()
    return failures


if __name__ == "__main__":
    sys.exit(main())
