#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Cifrella 6 developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The real program in GNOME Shell, started headless as a player's session
runs it: on Wayland with XWayland (GNOME's default), on Wayland alone
(--no-x11) and on X11. The program starts as from the desktop's menu (no
QT_QPA_PLATFORM; the session's own variables). What the player perceives is
read from the shell: its windows, their sizes, title bars and focus.

- Every window has a title bar (mutter's on X, Qt's where mutter draws
  none), and is shown at its designed size; on X mutter allows neither
  minimise nor maximise on the dialog and the rules window.
- The dialog and the rules window, each minimised, maximised, made full
  screen, resized, moved to another workspace and hidden behind the main
  window by the shell: each time it is back at its size, and a click on the
  main window, which it locks, brings it back with the keyboard.
- The locked main window's close box does not end the program.
- Keys open and leave both windows, play a game, and "Esci" ends the
  program cleanly.

Usage: gnome_shell_test.py PATH-TO-CIFRELLA6 [SHOTS-DIR]
"""

import os
import re
import sys
import tempfile
import time

from support.gnome import GnomeShell
from support.pixels import differing_pixels
from support.results import Checks
from support.titles import DIALOG, MAIN, RULES
from support.xsession import until

SESSIONS = (("wayland", "Wayland with XWayland"), ("wayland-only", "Wayland alone"),
            ("x11", "X11"))
DESIGNED = {MAIN: (335, 236), DIALOG: (225, 130), RULES: (740, 600)}
# What the shell does to a window (w), in its own JavaScript.
ACTIONS = (
    ("minimised", "w.minimize()"),
    ("maximised", "w.maximize(imports.gi.Meta.MaximizeFlags.BOTH)"),
    ("made full screen", "w.make_fullscreen()"),
    ("resized", "const f = w.get_frame_rect(); w.move_resize_frame(true, f.x, f.y, 900, 700)"),
    ("moved to another workspace", "w.change_workspace_by_index(1, false)"),
    ("hidden behind the main window", "w.lower()"),
)


# Open faults, seen on Debian 13 only, where the check is narrowed to what
# holds (on both systems alike) and the rest printed as a note:
# - GNOME 48 on XWayland: a dialog minimised by the shell comes back at its
#   size, but a click on the main window leaves it without the keyboard in
#   about one run in two.
# - Qt 6.8 on Wayland alone: after the shell's full screen the shell has the
#   rules window at its contents' size, without its title bar's height,
#   until the next resize.
OPEN_FAULTS = {("wayland", DIALOG, "minimised"): "focus",
               ("wayland-only", RULES, "made full screen"): "size"}


def decorations(pid):
    """The Qt decoration plugins the program has loaded (Qt's title bar on
    Wayland: bradient on Qt 6.4, adwaita on Qt 6.8 in GNOME)."""
    with open(f"/proc/{pid}/maps") as f:
        return {os.path.basename(line.split()[-1]) for line in f
                if "/wayland-decoration-client/" in line}


def leaks(log):
    """What LeakSanitizer reported: its summary, and the first function that
    names itself in each leak's stack."""
    found = re.findall(r"leak of .*?\n((?:\s+#\d+ .*\n)+)", log)
    places = set()
    for stack in found:
        names = re.findall(r" in ((?!operator|__interceptor|malloc|calloc|realloc)\S+)", stack)
        # The first function named, and the first of Qt's or the game's.
        ours = [n for n in names if n.startswith(("Q", "q", "platform::", "desktop::", "forms::"))]
        places.add(" < ".join(dict.fromkeys(names[:1] + ours[:1])))
    summary = re.search(r"SUMMARY: AddressSanitizer: .*", log)
    first = re.findall(r" in (\S+)", found[0]) if found else []
    return f"{summary.group(0) if summary else ''} {sorted(places)}; the first: {first}"


def size(window, wayland_bar):
    """The size of the window's contents: mutter's frame taken off on X,
    Qt's title bar on Wayland."""
    if not window["wayland"]:
        return tuple(window["client"][2:])
    width, height = window["frame"][2:]
    return (width - wayland_bar[0], height - wayland_bar[1])


def session(shell, program, where, check, work, shots=None):
    game_log = os.path.join(work, "game.log")
    with open(game_log, "w") as log:
        game = shell.start(program, log)
    try:
        def mapped():
            w = shell.windows(game.pid).get(MAIN)
            return w if w and w["focus"] and w["frame"][2] > 0 else None

        main = until("the main window, mapped and active", mapped, timeout=30)
        loaded = decorations(game.pid)
        expect_wayland = shell.mode == "wayland-only"
        check(f"{where}: the program runs on {'Wayland' if expect_wayland else 'X'}",
              main["wayland"] == expect_wayland, str(main))
        # Qt's title bar on Wayland: its margins are what the frame holds
        # beyond the main window's designed size.
        bar = (0, 0)
        if main["wayland"]:
            bar = (main["frame"][2] - DESIGNED[MAIN][0], main["frame"][3] - DESIGNED[MAIN][1])
            check(f"{where}: the main window has Qt's title bar", loaded and bar[1] > 20,
                  f"{bar}, {sorted(loaded)}")
        else:
            check(f"{where}: the main window has mutter's title bar", main["decorated"])
        check(f"{where}: the main window at its designed size", size(main, bar) == DESIGNED[MAIN],
              str(main))

        def main_click():
            """A click on the main window's background, below its buttons."""
            x, y, width, height = shell.windows(game.pid)[MAIN]["frame"]
            shell.click(x + 20, y + height - 12)

        def shown(title, besides=None):
            """The window, if shown with the keyboard at its designed size;
            besides names what an open fault may lack."""
            w = shell.windows(game.pid).get(title)
            return w if w and not w["minimized"] and (w["focus"] or besides == "focus") and \
                (size(w, bar) == DESIGNED[title] or besides == "size") else None

        for title, opening, leaving in ((DIALOG, ["ctrl+p"], ["3", "1", "4", "0", "alt+o"]),
                                        (RULES, ["alt+r"], ["alt+r"])):
            try:
                # The first keys may come before the program has taken in
                # that its window is active (a player's come later): pressed
                # again, as a player would.
                for attempt in range(3):
                    shell.keys(*opening)
                    try:
                        w = until(f"{title} shown with the keyboard", lambda: shown(title),
                                  timeout=4)
                        break
                    except AssertionError:
                        if attempt == 2 or title in shell.windows(game.pid):
                            raise
            except AssertionError:
                check(f"{where}: {title} opens at its designed size with the keyboard", False,
                      str(shell.windows(game.pid)))
                return game
            check(f"{where}: {title} opens at its designed size with the keyboard", True)
            if shots:
                x, y, width, height = w["frame"]
                shell.shot_area(os.path.join(shots, f"gnome-{shell.mode}-{title.split()[-1]}.png"
                                             .lower().replace("_", "")),
                                x - 20, y - 20, width + 40, height + 40)
            if w["wayland"]:
                check(f"{where}: {title} has Qt's title bar", tuple(
                    w["frame"][2:]) == (DESIGNED[title][0] + bar[0], DESIGNED[title][1] + bar[1]))
            else:
                # What mutter lets the player do; GNOME 48 still draws a
                # minimise box (the window comes back, checked below).
                check(f"{where}: {title} has mutter's title bar, and mutter allows neither "
                      f"minimise nor maximise", w["decorated"] and not w["canMinimize"] and not
                      w["canMaximize"], str(w))
            for name, action in ACTIONS:
                shell.act(title, action)
                time.sleep(0.5)
                main_click()
                fault = OPEN_FAULTS.get((shell.mode, title, name))
                try:
                    until(f"{title} back", lambda: shown(title, fault), timeout=8)
                    back = True
                except AssertionError:
                    back = False
                what = {None: "back at its size with the keyboard", "focus": "back at its size",
                        "size": "back with the keyboard"}[fault]
                check(f"{where}: {title} {name}, then a click on the main window: {what}",
                      back and game.poll() is None, str(shell.windows(game.pid).get(title)))
                if fault:
                    print(f"NOTE: {where}: {title} {name}: an open fault on the {fault}, "
                          f"{'not seen this time' if shown(title) else 'seen'}")
                # A desktop that acts on a window again within a second is
                # left to have its way (a tiling policy): a player's desktop
                # acts more slowly.
                time.sleep(1.0)
            shell.act(MAIN, "w.delete(t)")
            time.sleep(0.5)
            check(f"{where}: the locked main window's close box leaves {title} in front",
                  game.poll() is None and until(f"{title} in front", lambda: shown(title),
                                                timeout=8))
            shell.keys(*leaving)
            try:
                until(f"{title} left", lambda: title not in shell.windows(game.pid) and
                      shell.windows(game.pid)[MAIN]["focus"], timeout=8)
                check(f"{where}: {title} left by its keys, the main window has the keyboard", True)
            except AssertionError as error:
                check(f"{where}: {title} left by its keys, the main window has the keyboard",
                      False, str(error))

        # A guess fills the history: the main window's picture changes.
        x, y, width, height = shell.windows(game.pid)[MAIN]["frame"]
        before = shell.shot_area(os.path.join(work, "before.png"), x, y, width, height)
        shell.keys("0", "1", "2", "3", "Return")
        time.sleep(0.5)
        after = shell.shot_area(os.path.join(work, "after.png"), x, y, width, height)
        check(f"{where}: keys play a guess", differing_pixels(before, after, fuzz=10) > 50)
        shell.keys("alt+e")
        try:
            status = until("the program's end", lambda: game.poll() is not None and
                           (game.returncode,), timeout=10)[0]
        except AssertionError:
            status = None
        with open(game_log, errors="replace") as f:
            check(f"{where}: Alt+E ends the program cleanly", status == 0,
                  f"status {status}: {leaks(f.read())}")
        return game
    finally:
        if game.poll() is None:
            game.kill()
            game.wait()


def main():
    program = sys.argv[1]
    shots = sys.argv[2] if len(sys.argv) > 2 else None
    if shots:
        os.makedirs(shots, exist_ok=True)
    check = Checks()
    for mode, where in SESSIONS:
        work = tempfile.mkdtemp(prefix="cifrella-gnome-test-")
        try:
            with GnomeShell(mode) as shell:
                session(shell, program, where, check, work, shots)
        except AssertionError as error:
            check(f"{where}: the session ran to its end: {error}", False)
        finally:
            for name in os.listdir(work):
                os.remove(os.path.join(work, name))
            os.rmdir(work)
    return check.status()


if __name__ == "__main__":
    sys.exit(main())
