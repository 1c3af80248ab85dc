#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Cifrella 6 developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The real program in KWin, KDE Plasma's window manager, started as a
player's Plasma session runs it: on Wayland with XWayland (headless), on
Wayland alone and on X11. The program starts as from Plasma's menu (no
QT_QPA_PLATFORM; the session's own variables). What the player perceives
is read from KWin: its windows, their sizes, title bars and focus.

- Every window has KWin's title bar and is shown at its designed size; on
  X KWin allows no maximise on the dialog and the rules window (minimise it
  offers on every window, and the window comes back); on Wayland what it
  offers is printed.
- The dialog and the rules window, each minimised, maximised, made full
  screen, resized, moved to another workspace and lowered by KWin: each
  time it is back at its size, and a click on the main window, which it
  locks, brings it back with the keyboard.
- The locked main window's close box does not end the program; a click on
  its title bar brings the secondary window back with the keyboard.
- Keys open and leave both windows, play a game, and "Esci" ends the
  program cleanly.

Usage: kwin_test.py PATH-TO-CIFRELLA6 [SHOTS-DIR]
"""

import sys

from support.desktopgame import play_sessions
from support.kwin import KWin

SESSIONS = (("wayland", "Wayland with XWayland"), ("wayland-only", "Wayland alone"),
            ("x11", "X11"))

# An open fault, seen on Debian 13 only (Qt 6.8, KWin 6), where the check is
# narrowed to the rest and a note printed: on Wayland alone LeakSanitizer
# finds one Wayland surface of Qt's (96 bytes, its proxy) not freed at the
# end, made when a window was mapped anew to come back.
OPEN_FAULTS = {("wayland-only", None, "leak"): "QWaylandDisplay::createSurface"}


if __name__ == "__main__":
    sys.exit(play_sessions(KWin, SESSIONS, OPEN_FAULTS))
