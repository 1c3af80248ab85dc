# SPDX-FileCopyrightText: 2026 Cifrella 6 developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""One game in a full desktop (GNOME Shell, KWin), checked as a player
perceives it, through the desktop's own reading of its windows.

The desktop object (support.gnome.GnomeShell, support.kwin.KWin) gives:
name and mode (for the screenshots' names), manager (the window manager's
name, for the messages), minimises_any (True where the window manager
offers minimise on every window that takes the keyboard, whatever the
window asks), start(program, log), windows(pid) (by title: frame and client
rectangles, wayland, decorated, focus, minimized, canMinimize,
canMaximize), act(title, action) with the ACTIONS below and "closed",
keys(*names), click(x, y), shot_area(path, x, y, width, height) (a part of
the screen as the player sees it, or None where the desktop cannot take
one) and shot_window(path, pid, title) (a window's contents at least)."""

import os
import re
import shutil
import sys
import tempfile
import time

from support.pixels import differing_pixels, painted
from support.results import Checks
from support.titles import DIALOG, MAIN, RULES
from support.xsession import stop, until

DESIGNED = {MAIN: (335, 236), DIALOG: (225, 130), RULES: (740, 600)}
# What the desktop does to a secondary window, in this order.
ACTIONS = ("minimised", "maximised", "made full screen", "resized", "moved to another workspace",
           "hidden behind the main window")


class DesktopSession:
    """What a full desktop started for a test holds, ended by close() or at
    the end of a with-block: helpers (processes started with
    start_new_session=True, ended last to first: the desktop itself is
    appended last), its own X server if any, and its temporary folder."""

    def __init__(self, prefix):
        self.helpers = []
        self.xvfb = None
        self.folder = tempfile.mkdtemp(prefix=prefix)

    def close(self):
        for helper in reversed(self.helpers):
            stop(helper)
        self.helpers = []
        if self.xvfb:
            self.xvfb.terminate()
            self.xvfb.wait()
            self.xvfb = None
        shutil.rmtree(self.folder, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


def play_sessions(desktop, sessions, open_faults=None):
    """The test of a full desktop: one game in each session (mode, where)
    of desktop (a DesktopSession class taking the mode); the program and
    the screenshots' folder from the command line. Returns the exit
    status."""
    program = sys.argv[1]
    shots = sys.argv[2] if len(sys.argv) > 2 else None
    if shots:
        os.makedirs(shots, exist_ok=True)
    check = Checks()
    for mode, where in sessions:
        work = tempfile.mkdtemp(prefix="cifrella-desktop-test-")
        try:
            with desktop(mode) as session:
                play(session, program, where, check, work, shots, open_faults)
        except AssertionError as error:
            check(f"{where}: the session ran to its end: {error}", False)
        finally:
            shutil.rmtree(work, ignore_errors=True)
    return check.status()


def decorations(pid):
    """The Qt decoration plugins the program has loaded (Qt's title bar on
    Wayland: bradient on Qt 6.4, adwaita on Qt 6.8 in GNOME)."""
    with open(f"/proc/{pid}/maps") as f:
        return {os.path.basename(line.split()[-1]) for line in f
                if "/wayland-decoration-client/" in line}


def leak_places(log):
    """Where each leak LeakSanitizer reported comes from: the first function
    named in its stack, and the first of Qt's or the game's."""
    places = set()
    for stack in re.findall(r"leak of .*?\n((?:\s+#\d+ .*\n)+)", log):
        names = re.findall(r" in ((?!operator|__interceptor|malloc|calloc|realloc)\S+)", stack)
        ours = [n for n in names if n.startswith(("Q", "q", "platform::", "desktop::", "forms::"))]
        places.add(" < ".join(dict.fromkeys(names[:1] + ours[:1])))
    return places


def leaks(log):
    """What LeakSanitizer reported: its summary, where each leak comes from,
    and the first leak's whole stack."""
    found = re.findall(r"leak of .*?\n((?:\s+#\d+ .*\n)+)", log)
    summary = re.search(r"SUMMARY: AddressSanitizer: .*", log)
    first = re.findall(r" in (\S+)", found[0]) if found else []
    return f"{summary.group(0) if summary else ''} {sorted(leak_places(log))}; the first: {first}"


def size(window, wayland_bar):
    """The size of the window's contents: the window manager's frame taken
    off, or Qt's title bar (wayland_bar) on Wayland."""
    if not window["wayland"] or wayland_bar is None:
        return tuple(window["client"][2:])
    width, height = window["frame"][2:]
    return (width - wayland_bar[0], height - wayland_bar[1])


def play(desktop, program, where, check, work, shots=None, open_faults=None):
    """One game in the desktop: the checks of a session, each reported
    through check. open_faults maps (mode, title, action) to what an open
    fault may lack there ("focus" or "size"), and (mode, None, "leak") to the
    function that an open fault's leaks at the end come from: the check is
    narrowed to the rest and a NOTE printed."""
    open_faults = open_faults or {}
    game_log = os.path.join(work, "game.log")
    with open(game_log, "w") as log:
        game = desktop.start(program, log)
    try:
        def mapped():
            w = desktop.windows(game.pid).get(MAIN)
            return w if w and w["focus"] and w["frame"][2] > 0 else None

        main = until("the main window, mapped and active", mapped, timeout=30)
        loaded = decorations(game.pid)
        expect_wayland = desktop.mode == "wayland-only"
        check(f"{where}: the program runs on {'Wayland' if expect_wayland else 'X'}",
              main["wayland"] == expect_wayland, str(main))
        # Qt's title bar on Wayland where the compositor draws none: its
        # margins are what the frame holds beyond the main window's designed
        # size. None where the window manager frames the windows.
        bar = None
        if main["wayland"] and (loaded or not main["decorated"]):
            bar = (main["frame"][2] - DESIGNED[MAIN][0], main["frame"][3] - DESIGNED[MAIN][1])
            check(f"{where}: the main window has Qt's title bar", loaded and bar[1] > 20,
                  f"{bar}, {sorted(loaded)}")
        else:
            check(f"{where}: the main window has {desktop.manager}'s title bar",
                  main["decorated"])
        try:
            main = until("the main window at its designed size", lambda: next(
                (w for w in [desktop.windows(game.pid).get(MAIN)]
                 if w and size(w, bar) == DESIGNED[MAIN]), None), timeout=5)
            check(f"{where}: the main window at its designed size", True)
        except AssertionError:
            check(f"{where}: the main window at its designed size", False,
                  str(desktop.windows(game.pid).get(MAIN)))

        def main_click():
            """A click on the main window's background, below its buttons."""
            x, y, width, height = desktop.windows(game.pid)[MAIN]["frame"]
            desktop.click(x + 20, y + height - 12)

        def shown(title, besides=None):
            """The window, if shown with the keyboard at its designed size;
            besides names what an open fault may lack."""
            w = desktop.windows(game.pid).get(title)
            return w if w and not w["minimized"] and (w["focus"] or besides == "focus") and \
                (size(w, bar) == DESIGNED[title] or besides == "size") else None

        for title, opening, leaving in ((DIALOG, ["ctrl+p"], ["3", "1", "4", "0", "alt+o"]),
                                        (RULES, ["alt+r"], ["alt+r"])):
            try:
                # The first keys may come before the program has taken in
                # that its window is active (a player's come later): pressed
                # again, as a player would.
                for attempt in range(3):
                    desktop.keys(*opening)
                    try:
                        w = until(f"{title} shown with the keyboard", lambda: shown(title),
                                  timeout=4)
                        break
                    except AssertionError:
                        if attempt == 2 or title in desktop.windows(game.pid):
                            raise
            except AssertionError:
                check(f"{where}: {title} opens at its designed size with the keyboard", False,
                      str(desktop.windows(game.pid)))
                return game
            check(f"{where}: {title} opens at its designed size with the keyboard", True)
            if shots:
                # Taken once the picture holds still with the contents
                # drawn: the desktop may show a new window a few frames
                # after telling of it, and its first buffer blank.
                x, y, width, height = w["frame"]
                shot = os.path.join(shots, f"{desktop.name}-{desktop.mode}-"
                                    f"{title.split()[-1]}.png".lower().replace("_", ""))
                previous = shot + ".previous.png"

                def still():
                    if os.path.exists(shot):
                        os.replace(shot, previous)
                    if not desktop.shot_area(shot, x - 20, y - 20, width + 40, height + 40):
                        return "none"
                    return os.path.exists(previous) and painted(shot) and \
                        differing_pixels(previous, shot) == 0
                try:
                    if until(f"{title} drawn", still, timeout=5, step=0.2) == "none":
                        print(f"NOTE: {where}: {desktop.manager} takes no screenshot here")
                except AssertionError:
                    print(f"NOTE: {where}: {title}'s screenshot never held still with contents")
                if os.path.exists(previous):
                    os.remove(previous)
            if w["wayland"] and bar:
                check(f"{where}: {title} has Qt's title bar", tuple(
                    w["frame"][2:]) == (DESIGNED[title][0] + bar[0], DESIGNED[title][1] + bar[1]))
            elif w["wayland"]:
                # The compositor's title bar on a Wayland window (KWin's):
                # what it offers the player is told (the window comes back
                # from each, checked below).
                check(f"{where}: {title} has {desktop.manager}'s title bar", w["decorated"], str(w))
                print(f"NOTE: {where}: {desktop.manager} offers on {title}: "
                      f"minimise {w['canMinimize']}, maximise {w['canMaximize']}")
            elif desktop.minimises_any:
                # What the window manager lets the player do: minimise it
                # offers on every window (the window comes back, checked
                # below).
                check(f"{where}: {title} has {desktop.manager}'s title bar, and "
                      f"{desktop.manager} allows no maximise", w["decorated"] and not
                      w["canMaximize"], str(w))
            else:
                # What the window manager lets the player do; GNOME 48 still
                # draws a minimise box (the window comes back, checked below).
                check(f"{where}: {title} has {desktop.manager}'s title bar, and "
                      f"{desktop.manager} allows neither minimise nor maximise", w["decorated"] and
                      not w["canMinimize"] and not w["canMaximize"], str(w))
            # A click on the locked main window's title bar. Where the
            # desktop draws it, the desktop activates the main window and the
            # click never reaches the program (an X window manager tells only
            # its time, afterwards).
            x, y, width, height = desktop.windows(game.pid)[MAIN]["frame"]
            desktop.click(x + width // 2 - 60, y + (height - DESIGNED[MAIN][1]) // 2)
            try:
                until(f"{title} back", lambda: shown(title), timeout=8)
                back = True
            except AssertionError:
                back = False
            check(f"{where}: a click on the locked main window's title bar: {title} back with "
                  "the keyboard", back, str(desktop.windows(game.pid)))
            for name in ACTIONS:
                desktop.act(title, name)
                time.sleep(0.5)
                main_click()
                fault = open_faults.get((desktop.mode, title, name))
                try:
                    until(f"{title} back", lambda: shown(title, fault), timeout=8)
                    back = True
                except AssertionError:
                    back = False
                what = {None: "back at its size with the keyboard", "focus": "back at its size",
                        "size": "back with the keyboard"}[fault]
                check(f"{where}: {title} {name}, then a click on the main window: {what}",
                      back and game.poll() is None, str(desktop.windows(game.pid).get(title)))
                if fault:
                    print(f"NOTE: {where}: {title} {name}: an open fault on the {fault}, "
                          f"{'not seen this time' if shown(title) else 'seen'}")
                # A desktop that acts on a window again within a second is
                # left to have its way (a tiling policy): a player's desktop
                # acts more slowly.
                time.sleep(1.0)
            desktop.act(MAIN, "closed")
            time.sleep(0.5)
            check(f"{where}: the locked main window's close box leaves {title} in front",
                  game.poll() is None and until(f"{title} in front", lambda: shown(title),
                                                timeout=8))
            desktop.keys(*leaving)
            try:
                until(f"{title} left", lambda: title not in desktop.windows(game.pid) and
                      desktop.windows(game.pid)[MAIN]["focus"], timeout=8)
                check(f"{where}: {title} left by its keys, the main window has the keyboard", True)
            except AssertionError as error:
                check(f"{where}: {title} left by its keys, the main window has the keyboard",
                      False, str(error))

        # A guess fills the history: the main window's picture changes.
        before = desktop.shot_window(os.path.join(work, "before.png"), game.pid, MAIN)
        desktop.keys("0", "1", "2", "3", "Return")
        time.sleep(0.5)
        after = desktop.shot_window(os.path.join(work, "after.png"), game.pid, MAIN)
        if before and after:
            check(f"{where}: keys play a guess", differing_pixels(before, after, fuzz=10) > 50)
        else:
            print(f"NOTE: {where}: {desktop.manager} takes no screenshot here: the guess "
                  "is not seen")
        desktop.keys("alt+e")
        try:
            status = until("the program's end", lambda: game.poll() is not None and
                           (game.returncode,), timeout=10)[0]
        except AssertionError:
            status = None
        with open(game_log, errors="replace") as f:
            log = f.read()
        # An open fault may name the one function every leak comes from.
        leaked_in = open_faults.get((desktop.mode, None, "leak"))
        if status == 1 and leaked_in and all(
                leaked_in in place for place in leak_places(log)) and leak_places(log):
            print(f"NOTE: {where}: an open fault, a leak in {leaked_in}, seen: {leaks(log)}")
            status = 0
        check(f"{where}: Alt+E ends the program cleanly", status == 0,
              f"status {status}: {leaks(log)}")
        return game
    finally:
        if game.poll() is None:
            game.kill()
            game.wait()
