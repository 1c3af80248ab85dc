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
- The locked main window's close box does not end the program; a click on
  its title bar brings the secondary window back with the keyboard.
- Keys open and leave both windows, play a game, and "Esci" ends the
  program cleanly.

Usage: gnome_shell_test.py PATH-TO-CIFRELLA6 [SHOTS-DIR]
"""

import sys

from support.desktopgame import play_sessions
from support.gnome import GnomeShell
from support.titles import RULES

SESSIONS = (("wayland", "Wayland with XWayland"), ("wayland-only", "Wayland alone"),
            ("x11", "X11"))

# An open fault, seen on Debian 13 only, where the check is narrowed to what
# holds (on both systems alike) and the rest printed as a note: Qt 6.8 on
# Wayland alone, after the shell's full screen the shell has the rules
# window at its contents' size, without its title bar's height, until the
# next resize.
OPEN_FAULTS = {("wayland-only", RULES, "made full screen"): "size"}


if __name__ == "__main__":
    sys.exit(play_sessions(GnomeShell, SESSIONS, OPEN_FAULTS))
