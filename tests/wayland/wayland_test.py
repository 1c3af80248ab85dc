#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Cifrella 6 developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The real program on the Wayland compositor weston (its X11 backend, under
Xvfb, so that real keys reach it), with qt6-wayland installed. Which Qt
platform and plugins the program loads is read from /proc/PID/maps.

- A Wayland session without XWayland: the program runs on Wayland, with
  Qt's title bar (weston draws none); the dialog and the rules window are
  opened and left by their keys, and the program lives on.
- With XWayland (weston --xwayland): the program runs on XWayland, where the
  desktop's window manager frames it as on X11.
- Either way, weston maximises (Super+Shift+M) and fills the screen with
  (Super+Shift+F) the main window, the dialog and the rules window: the
  program lives, and the windows are shown at their sizes as before (a
  fixed-size Wayland window that answered a maximise with its own size was a
  protocol error that ended the program). On XWayland each window is also
  asked to minimise (weston keeps it), and the main window clicked: the
  same.
  Without XWayland weston has no binding to minimise a window.
- Qt's title bar offers maximise and minimise on every window (it cannot be
  told otherwise): its maximise button does not end the program either. Its
  minimise button on the dialog and on the rules window reaches weston (the
  client's protocol log), and the window is back and active after a click
  on the main window, which it locks; its keys leave it, and the main window
  takes its own again.
- A platform the user chose (QT_QPA_PLATFORM=wayland) is kept.

Usage: wayland_test.py PATH-TO-CIFRELLA6 [SHOTS-DIR]
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

from support.pixels import differing_pixels
from support.results import Checks
from support.titles import DIALOG, MAIN, RULES
from support.weston import Weston, title_bar_close_buttons, window_box
from support.xsession import XServer, find_windows, until


def libraries(pid):
    with open(f"/proc/{pid}/maps") as f:
        return {os.path.basename(line.split()[-1]) for line in f if ".so" in line}


def layout(weston):
    """What the player sees of the windows' sizes. On XWayland the size of
    each shown window, from the X server; on Wayland, where no other client
    can ask, the box the windows' background covers on the screen (which
    window is active does not change it)."""
    if not weston.xdisplay:
        return window_box(weston.shot("layout"))
    env = dict(os.environ, DISPLAY=weston.xdisplay)
    sizes = {}
    for title in (MAIN, DIALOG, RULES):
        for window in find_windows(weston.xdisplay, title):
            geometry = subprocess.run(["xdotool", "getwindowgeometry", window], env=env,
                                      capture_output=True, text=True, timeout=10).stdout
            sizes[title] = geometry.split("Geometry:")[1].split()[0]
    return sizes


def settled(weston, game, expected, timeout=5.0):
    """The layout once it is the expected one, or after the timeout, or when
    the program has ended."""
    deadline = time.monotonic() + timeout
    while True:
        seen = layout(weston)
        if seen == expected or time.monotonic() > deadline or game.poll() is not None:
            return seen
        time.sleep(0.2)


def asked(game, state):
    """How many times the program was told to take the state (on Wayland),
    or had its window reconfigured (on X11, where weston's window manager
    sets the size itself), by Qt's log."""
    if not state:
        return 0
    with open(game.log, errors="replace") as f:
        if game.xcb:
            return sum("XCB_CONFIGURE_NOTIFY" in line for line in f)
        return sum("xdg_toplevel.configure" in line and state in line for line in f)


def main():
    program = sys.argv[1]
    shots = sys.argv[2] if len(sys.argv) > 2 else None
    if shots:
        os.makedirs(shots, exist_ok=True)
    with XServer("1280x1024x24") as xvfb:
        display = xvfb.display
        runtime = tempfile.mkdtemp(prefix="cifrella-wl-")
        os.chmod(runtime, 0o700)
        check = Checks()

        def survives_desktop(weston, game, where, main_window):
            """weston's maximise and full screen on the active window, and on
            XWayland a request to minimise it followed by a click on the main
            window: the request reaches the program, the program lives, and the
            windows are shown at their sizes as before."""
            actions = [("maximise", lambda: weston.keys("super+shift+m"), "WindowMaximized"),
                       ("full screen", lambda: weston.keys("super+shift+f"), "WindowFullScreen")]
            if weston.xdisplay:
                def minimise():
                    """Minimised, then brought back as a player does: the main
                    window by weston's window switcher (Super+Tab; weston has no
                    task bar), the dialog or the rules window by a click on the
                    main window, which they lock. weston 10 ignores the request."""
                    shown = weston.shot("shown")
                    subprocess.run(["xdotool", "getactivewindow", "windowminimize"],
                                   env=dict(weston.env, DISPLAY=weston.xdisplay), check=True,
                                   timeout=10)
                    time.sleep(0.7)
                    hidden = differing_pixels(shown, weston.shot("minimised"), fuzz=10) > 1000
                    print(f"      {where}: weston {'hid' if hidden else 'kept'} the window")
                    if where.endswith("main window"):
                        weston.keys("super+Tab")
                    else:
                        weston.click(*main_window)
                actions.append(("minimise", minimise, None))
            for name, action, state in actions:
                before = layout(weston)
                asked_before = asked(game, state)
                action()
                # Time for weston to act, then for the windows to settle.
                time.sleep(0.7)
                after = settled(weston, game, before)
                if shots:
                    shutil.copy(weston.shot("after"), os.path.join(
                        shots, f"weston-{where}-{name}.png".replace(" ", "-").replace(",", "")))
                alive = game.poll() is None
                check(f"{where}: {name}: the program lives", alive, f"status {game.poll()}")
                if not alive:
                    return False
                if state:
                    check(f"{where}: {name}: weston asked the window for it",
                          asked(game, state) > asked_before)
                check(f"{where}: {name}: the windows are shown at their sizes as before",
                      after == before, f"{before} then {after}")
            return True

        def every_window(weston, game, where):
            """Each window enlarged by weston, then left by its keys."""
            width, height, left, top = map(int, re.split(r"[x+]", window_box(weston.shot("main"))))
            # The main window's background, away from any control.
            main_window = (left + 10, 40 + top + height - 10)
            if not survives_desktop(weston, game, f"{where}, main window", main_window):
                return
            for title, keys in ((DIALOG, "ctrl+p"), (RULES, "alt+r")):
                # The main window clicked: weston does not give it the focus back
                # after a dialog.
                weston.click(*main_window)
                if weston.xdisplay:
                    until("the main window's keyboard focus", lambda: weston.focus() == MAIN)
                else:
                    time.sleep(0.5)
                before = weston.shot("main")
                weston.keys(keys)
                deadline = time.monotonic() + 5
                while (changed := differing_pixels(before, weston.shot("opened"), fuzz=10)) <= 1000:
                    if time.monotonic() > deadline:
                        break
                    time.sleep(0.2)
                if not check(f"{where}: {title} opened", changed > 1000, f"{changed} pixels changed"):
                    return
                if not survives_desktop(weston, game, f"{where}, {title}", main_window):
                    return
                if title == DIALOG:
                    # A secret and Ok.
                    weston.keys("3", "1", "4", "0", "alt+o")
                    time.sleep(1.0)
            weston.keys("alt+r", "0", "1", "2", "3", "Return")
            time.sleep(1.0)
            check(f"{where}: the dialog and the rules window opened and left, the program lives",
                  game.poll() is None, f"status {game.poll()}")

        def title_bar(weston, game):
            """Qt's title bar: its maximise button on the main window, its
            minimise button on the dialog and the rules window, which have no
            minimise box of their own. Each request must reach weston."""
            def requests(name):
                with open(game.log, errors="replace") as f:
                    return f.read().count(f".{name}(")

            def sent(name, before):
                """Whether the program sends the request within a few seconds (a
                loaded machine is slow to take a click)."""
                try:
                    return until(f"{name} sent", lambda: requests(name) > before, timeout=8)
                except AssertionError:
                    return False

            main_only = layout(weston)
            width, height, left, top = map(int, re.split(r"[x+]", main_only))
            # The buttons from the right: close, maximise, minimise.
            weston.click(left + width - 39, 40 + top + 14)
            check("Qt's title bar: its maximise button asks weston", sent("set_maximized", 0))
            check("Qt's title bar: its maximise button leaves the program running",
                  game.poll() is None, f"status {game.poll()}")
            after = settled(weston, game, main_only)
            check("Qt's title bar: after its maximise button the window is at its size",
                  after == main_only, f"{main_only} then {after}")

            # The main window's own close button, as its title bar shows it
            # with the main window alone. The other windows are found by their
            # title bar's buttons, drawn active or not: Qt 6.8 repaints an
            # activated title bar into the buffer weston already holds, and
            # weston 14 now and then never shows that repaint.
            main_close = title_bar_close_buttons(weston.shot("main-alone"))
            if not check("Qt's title bar: the main window's buttons on the screen",
                         len(main_close) == 1, str(main_close)):
                return

            def other_window():
                """The close button of a window other than the main window."""
                for found in title_bar_close_buttons(weston.shot("title-bars")):
                    if all(max(abs(found[0] - x), abs(found[1] - y)) > 4 for x, y in main_close):
                        return found
                return None

            main_window = (left + 10, 40 + top + height - 10)
            for title, keys, leave in ((RULES, "alt+r", ("alt+r",)),
                                       (DIALOG, "ctrl+p", ("3", "1", "4", "0", "alt+o"))):
                weston.click(*main_window)
                time.sleep(0.5)
                weston.keys(keys)
                try:
                    x, y = until(f"{title} on the screen", other_window, timeout=10)
                except AssertionError as error:
                    check(f"Qt's title bar: {title} opened", False, str(error))
                    if shots:
                        shutil.copy(weston.shot("not-opened"),
                                    os.path.join(shots, "weston-not-opened.png"))
                    return
                # The minimise button, two buttons left of the close button.
                minimised = requests("set_minimized")
                before_click = weston.shot("before-click")
                weston.click(x - 46, 40 + y)
                if not check(f"Qt's title bar: {title}: its minimise button asks weston",
                             sent("set_minimized", minimised),
                             f"clicked at {x - 46},{40 + y}, the close button's glyph at "
                             f"{x},{40 + y}") and shots:
                    shutil.copy(before_click, os.path.join(shots, "weston-minimise-missed.png"))
                time.sleep(0.5)
                # Back as a player brings it: a click on the main window, which
                # it locks. It is then the active window.
                weston.click(*main_window)
                time.sleep(1.0)
                try:
                    # Seen by its title bar; that it has the keys, the next check.
                    back = until(f"{title} on the screen again", other_window, timeout=10)
                except AssertionError:
                    back = None
                check(f"Qt's title bar: {title}: on the screen again", back is not None)
                # It has the keys: they leave it, and the main window takes its
                # own again (Alt+R opens the rules window, and Alt+R leaves it).
                weston.keys(*leave)
                time.sleep(1.0)
                weston.keys("alt+r")
                try:
                    reopened = until("the rules window", other_window, timeout=5)
                except AssertionError:
                    reopened = None
                weston.keys("alt+r")
                time.sleep(1.0)
                seen = settled(weston, game, main_only)
                check(f"Qt's title bar: {title}: left by its keys, the main window takes its own",
                      reopened is not None and seen == main_only and game.poll() is None,
                      f"{main_only} then {seen}")

        def start(weston, **env):
            # Qt's log shows what the compositor asked of the windows (Wayland)
            # or did to them (XWayland).
            game_log = os.path.join(runtime, "game.log")
            with open(game_log, "w") as log:
                game = subprocess.Popen([program], stderr=log, env=weston.client_env(
                    QT_LOGGING_RULES="qt.qpa.wayland.debug=true\nqt.qpa.events.debug=true", **env))
            game.log = game_log
            game.xcb = "DISPLAY" in env
            until("the program's window system", lambda: {"libqwayland-generic.so",
                                                         "libqxcb.so"} & libraries(game.pid))

            def on_screen():
                """The main window drawn on the screen: the X window shown,
                or on Wayland the windows' background as wide as it."""
                if game.xcb:
                    return find_windows(weston.xdisplay, MAIN)
                return int(window_box(weston.shot("start")).split("x")[0]) >= 335
            until("the main window on the screen", on_screen, timeout=30, step=0.2)
            return game

        try:
            weston = Weston(display, runtime, xwayland=False)
            try:
                # Qt's own title bar comes with its decoration plugin.
                game = start(weston)
                loaded = libraries(game.pid)
                check("Wayland without XWayland: the program runs on Wayland",
                      "libqwayland-generic.so" in loaded, str(sorted(loaded)))
                check("Wayland without XWayland: weston draws no title bar, Qt does",
                      "libbradient.so" in loaded)
                every_window(weston, game, "Wayland")
                game.kill()
                game.wait()

                # The client's protocol log shows what the title bar's buttons
                # ask of weston.
                game = start(weston, QT_QPA_PLATFORM="wayland", WAYLAND_DEBUG="1")
                loaded = libraries(game.pid)
                check("a platform the user chose is kept", "libqwayland-generic.so" in loaded,
                      str(sorted(loaded)))
                title_bar(weston, game)
                game.kill()
                game.wait()
            finally:
                weston.close()

            weston = Weston(display, runtime, xwayland=True)
            try:
                game = start(weston, DISPLAY=weston.xdisplay)
                loaded = libraries(game.pid)
                check("Wayland with XWayland: the program runs on XWayland",
                      "libqxcb.so" in loaded and "libqwayland-generic.so" not in loaded,
                      str(sorted(loaded)))
                every_window(weston, game, "XWayland")
                game.kill()
                game.wait()
            finally:
                weston.close()
        except AssertionError as error:
            check(f"the session ran to its end: {error}", False)
        finally:
            shutil.rmtree(runtime, ignore_errors=True)
    return check.status()


if __name__ == "__main__":
    sys.exit(main())
