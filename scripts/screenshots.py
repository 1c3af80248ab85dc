#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Cifrella 6 developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Takes every picture in docs/ of the real program, each on a private X
server: the windows under openbox, the dialog under openbox and xfwm4, the
rules window under qt6ct and gtk3 dark schemes, at Xft.dpi 144 and (figure
3) at scale 2, and on weston, native Wayland and XWayland.

Usage: screenshots.py PATH-TO-CIFRELLA6 DOCS-DIR (run by screenshots.sh,
with tests/ on PYTHONPATH)"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

from support.titles import DIALOG, MAIN, RULES
from support.weston import Weston, window_box
from support.xsession import XServer, find_window, type_keys, until, xdotool

# Figure 3 in the rules window's client area, in logical pixels: inside
# the one-pixel border of Image3.
FIGURE3 = (9, 281, 341, 261)
LARGE_FONT = ('general="DejaVu Sans,12,-1,5,400,0,0,0,0,0,0,0,0,0,0,1"\n'
              'fixed="DejaVu Sans Mono,12,-1,5,400,0,0,0,0,0,0,0,0,0,0,1"\n')


class Screen:
    """A private X server, maybe with a window manager, and the program on it."""

    def __init__(self, docs, window_manager=None, size="1024x768x24"):
        self.docs = docs
        self.server = XServer(size, window_manager=window_manager, session_bus=True)
        self.display = self.server.display
        self.env = dict(self.server.env, QT_QPA_PLATFORM="xcb", QT_QPA_PLATFORMTHEME="")
        self.game = None

    def start(self, program, **env):
        self.game = subprocess.Popen([program], env=dict(self.env, **env),
                                     stderr=subprocess.DEVNULL)
        return self.wait_for(MAIN)

    def wait_for(self, title):
        window = until(f"window {title!r}", lambda: find_window(self.display, title))
        time.sleep(0.7)  # mapped, framed and painted
        return window

    def keys(self, title, *keys):
        """Real keys into the window with this title."""
        type_keys(self.display, find_window(self.display, title), *keys)
        time.sleep(0.3)

    def save(self, name, *import_args):
        path = os.path.join(self.docs, name)
        subprocess.run(["import", *import_args, path], env=self.env, check=True, timeout=30)
        print(path)
        return path

    def window(self, title, name):
        """The client area of a window."""
        return self.save(name, "-window", find_window(self.display, title))

    def framed(self, title, name):
        """A window with the frame its window manager drew around it."""
        client = find_window(self.display, title)
        tree = subprocess.run(["xwininfo", "-id", client, "-children"], env=self.env,
                              capture_output=True, text=True, check=True).stdout
        frame = next(line.split()[3] for line in tree.splitlines()
                     if line.strip().startswith("Parent window id"))
        return self.save(name, "-window", frame)

    def windows(self, name):
        """Every window on the black root, cut to what they cover."""
        return self.save(name, "-window", "root", "-trim", "+repage")

    def close(self):
        if self.game:
            self.game.kill()
            self.game.wait()
        self.server.close()


def under_openbox(program, docs):
    screen = Screen(docs, "openbox")
    try:
        screen.start(program)
        screen.framed(MAIN, "main-window.png")
        # A piloted game: the dialog over the locked main window, then the
        # secret 3 1 4 0 and a win.
        screen.keys(MAIN, "ctrl+p")
        screen.wait_for(DIALOG)
        screen.framed(DIALOG, "secret-entry.png")
        screen.windows("dialog-openbox.png")
        screen.keys(DIALOG, "3", "1", "4", "0", "Return")
        screen.wait_for(MAIN)
        screen.keys(MAIN, "0", "1", "2", "3", "Return")
        screen.keys(MAIN, "3", "1", "4", "0", "Return")
        time.sleep(0.5)
        screen.framed(MAIN, "main-window-won.png")
        screen.keys(MAIN, "alt+r")
        screen.wait_for(RULES)
        screen.framed(RULES, "rules.png")
    finally:
        screen.close()


def under_xfwm4(program, docs):
    screen = Screen(docs, "xfwm4")
    try:
        screen.start(program)
        screen.keys(MAIN, "ctrl+p")
        screen.wait_for(DIALOG)
        screen.windows("dialog-xfwm4.png")
    finally:
        screen.close()


def rules_window(program, docs, name, env=None, dpi=None, crop=None):
    """The rules window's client area, the pointer away from its contact label."""
    screen = Screen(docs, size="1600x1280x24")  # room for the window at scale 2
    try:
        if dpi:
            subprocess.run(["xrdb", "-merge"], input=f"Xft.dpi: {dpi}\n", text=True,
                           env=screen.env, check=True)
        screen.start(program, **(env or {}))
        screen.keys(MAIN, "alt+r")
        rules = screen.wait_for(RULES)
        xdotool(screen.display, "mousemove", "--window", rules, "1", "1")
        time.sleep(0.3)
        if crop:
            screen.save(name, "-window", rules, "-crop", crop, "+repage")
        else:
            screen.window(RULES, name)
    finally:
        screen.close()


def themed(program, docs):
    config = tempfile.mkdtemp(prefix="cifrella-shots-")
    try:
        os.makedirs(os.path.join(config, "qt6ct"))
        with open(os.path.join(config, "qt6ct", "qt6ct.conf"), "w") as f:
            f.write("[Appearance]\ncolor_scheme_path=/usr/share/qt6ct/colors/darker.conf\n"
                    "custom_palette=true\nstyle=Fusion\n\n[Fonts]\n" + LARGE_FONT)
        rules_window(program, docs, "rules-qt6ct-dark.png",
                     {"QT_QPA_PLATFORMTHEME": "qt6ct", "XDG_CONFIG_HOME": config})
        rules_window(program, docs, "rules-gtk3-adwaita-dark.png",
                     {"QT_QPA_PLATFORMTHEME": "gtk3", "GTK_THEME": "Adwaita:dark"})
    finally:
        shutil.rmtree(config, ignore_errors=True)
    rules_window(program, docs, "rules-xft-dpi-144.png", dpi=144)
    x, y, width, height = (2 * v for v in FIGURE3)
    rules_window(program, docs, "figure3-scale-2.png", {"QT_SCALE_FACTOR": "2"},
                 crop=f"{width}x{height}+{x}+{y}")


def on_weston(program, docs):
    with XServer("1280x1024x24") as xvfb:
        display = xvfb.display
        runtime = tempfile.mkdtemp(prefix="cifrella-shots-")
        os.chmod(runtime, 0o700)
        try:
            # Native Wayland: the main window alone, in Qt's title bar
            # (weston draws none).
            weston = Weston(display, runtime, xwayland=False)
            try:
                game = subprocess.Popen([program], env=weston.client_env(),
                                        stderr=subprocess.DEVNULL)
                screen = os.path.join(runtime, "screen.png")

                def shown():
                    shutil.copy(weston.shot("main"), screen)
                    box = window_box(screen)
                    return box if not box.startswith("0x0") else None
                until("the main window", shown)
                time.sleep(0.7)
                width, height, left, top = (int(v) for v in shown().replace("x", "+").split("+"))
                margin = 20
                path = os.path.join(docs, "main-weston-wayland.png")
                subprocess.run(["convert", screen, "-crop",
                                f"{width + 2 * margin}x{height + 2 * margin}"
                                f"+{max(left - margin, 0)}+{max(top - margin, 0)}", "+repage",
                                path], check=True, timeout=30)
                print(path)
                game.kill()
                game.wait()
            finally:
                weston.close()
            # XWayland: the rules window over the main window, weston's frames.
            weston = Weston(display, runtime, xwayland=True)
            try:
                env = dict(weston.env, DISPLAY=weston.xdisplay, QT_QPA_PLATFORM="xcb")
                game = subprocess.Popen([program], env=env, stderr=subprocess.DEVNULL)
                main = until("the main window", lambda: find_window(weston.xdisplay, MAIN))
                time.sleep(0.7)
                xdotool(weston.xdisplay, "windowactivate", "--sync", main)
                weston.keys("alt+r")
                until("the rules window", lambda: find_window(weston.xdisplay, RULES))
                time.sleep(0.7)
                path = os.path.join(docs, "rules-weston-xwayland.png")
                shutil.copy(weston.shot("rules"), path)
                print(path)
                game.kill()
                game.wait()
            finally:
                weston.close()
        finally:
            shutil.rmtree(runtime, ignore_errors=True)


def main():
    program, docs = sys.argv[1], sys.argv[2]
    under_openbox(program, docs)
    under_xfwm4(program, docs)
    themed(program, docs)
    on_weston(program, docs)


if __name__ == "__main__":
    sys.exit(main())
