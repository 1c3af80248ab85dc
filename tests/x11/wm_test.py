#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Cifrella 6 developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The real program under a window manager (openbox) on Xvfb: a player is
never left with the locked main window and no way back.

With the rules window or the secret-entry dialog open:
- minimised, or the main window activated: the other window is back, in
  front and active;
- a close request to the main window (as its close box sends it): the
  program goes on, and the other window is in front and active.

Usage: wm_test.py PATH-TO-CIFRELLA6
"""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from exit_test import DIALOG, MAIN, RULES, Desktop  # noqa: E402
from xsession import find_window, start_xvfb, until, xdotool  # noqa: E402


def find(display, title):
    """The client window with this title that the window manager shows."""
    window = find_window(display, title)
    return int(window) if window else None


def active(display):
    try:
        return int(xdotool(display, "getactivewindow").strip())
    except subprocess.CalledProcessError:
        return None


def main():
    program = sys.argv[1]
    server, display = start_xvfb()
    env = dict(os.environ, DISPLAY=display)
    wm = subprocess.Popen(["openbox", "--sm-disable"], env=env, stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL)
    failures = 0
    try:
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

                # The window manager gives the focus back to the main window,
                # which sends it on to the minimised window at once.
                xdotool(display, "windowminimize", str(other))
                until(f"{title!r} back and active after being minimised",
                      lambda: find(display, title) and active(display) == other)
                print(f"PASS: {title}: minimised, it comes back")
                xdotool(display, "windowactivate", str(main_window))
                time.sleep(0.3)
                until(f"{title!r} active after the main window's activation",
                      lambda: active(display) == other)
                print(f"PASS: {title}: the main window activated, it comes to the front")

                desktop.close(desktop.x.create_resource_object("window", main_window))
                time.sleep(0.5)
                until(f"{title!r} active after the close request",
                      lambda: active(display) == other)
                if game.poll() is not None:
                    raise AssertionError(f"the program ended with status {game.returncode}")
                print(f"PASS: {title}: the locked main window's close box brings it to the front")
            except AssertionError as error:
                failures += 1
                print(f"FAIL: {title}: {error}")
            finally:
                game.kill()
                game.wait()
    finally:
        wm.terminate()
        wm.wait()
        server.terminate()
        server.wait()
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
