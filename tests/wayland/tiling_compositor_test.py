#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Cifrella 6 developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The real program on the tiling compositor sway (headless), in a Wayland
session, with and without XWayland; the program chooses its platform
itself. Real keys come from wtype, through the compositor's virtual
keyboard; what the player sees is read from sway's own tree.

The windows give the compositor their fixed size as their minimum and
maximum size (X11 size hints on XWayland, xdg-shell limits on Wayland),
and sway floats the main window, the rules window and the dialog at that
size instead of tiling them; KWin, reading the same limits, offers no
maximise. The one exception, said by the program on cifrella.windowsystem:
a Qt that holds a native Wayland window to its limits against the
compositor (Qt 6.4) would answer a compositor's maximise with a protocol
error, so there the windows lift their maximum and sway tiles them. Either
way every window opens and closes by its keys, a full screen sway imposes
is left again, and the program lives.

sway refuses to run as root: as root, the test runs it as "nobody".

Usage: tiling_compositor_test.py PATH-TO-CIFRELLA6"""

import glob
import json
import os
import pwd
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from support.results import Checks
from support.titles import DIALOG, MAIN, RULES
from support.xsession import stop, until, xdotool

# What the program says on cifrella.windowsystem where Qt holds a Wayland
# window to its limits against the compositor.
LIFTS = "the fixed-size windows lift their maximum for the compositor"


class Sway:
    """sway on its headless backend, with a private runtime directory."""

    def __init__(self, xwayland):
        self.runtime = tempfile.mkdtemp(prefix="cifrella-sway-")
        drop = []
        if os.getuid() == 0:
            # XWayland as nobody would make the X servers' socket folder
            # its own, closed to others: made here as any X server makes it.
            if xwayland and not os.path.isdir("/tmp/.X11-unix"):
                os.mkdir("/tmp/.X11-unix")
                os.chmod("/tmp/.X11-unix", 0o1777)
            nobody = pwd.getpwnam("nobody")
            os.chown(self.runtime, nobody.pw_uid, nobody.pw_gid)
            drop = ["setpriv", f"--reuid={nobody.pw_uid}", f"--regid={nobody.pw_gid}",
                    "--clear-groups", "--"]
        config = os.path.join(self.runtime, "config")
        display_file = os.path.join(self.runtime, "display")
        with open(config, "w") as f:
            f.write("output HEADLESS-1 resolution 1280x800\n")
            if xwayland:
                # sway's clients learn XWayland's display from DISPLAY; the
                # test's user is let in when sway runs as another.
                user = pwd.getpwuid(os.getuid()).pw_name
                f.write(f"xwayland enable\nexec xhost +si:localuser:{user} && "
                        f"echo $DISPLAY > {display_file}\n")
            else:
                f.write("xwayland disable\n")
        os.chmod(config, 0o644)
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": self.runtime,
               "XDG_RUNTIME_DIR": self.runtime, "WLR_BACKENDS": "headless",
               "WLR_RENDERER": "pixman", "WLR_LIBINPUT_NO_DEVICES": "1"}
        self.log = open(os.path.join(self.runtime, "sway.log"), "w")
        self.process = subprocess.Popen([*drop, "sway", "--config", config], env=env,
                                        stdout=self.log, stderr=subprocess.STDOUT,
                                        start_new_session=True, cwd="/")
        self.socket = until("sway's Wayland socket", lambda: next(
            (path for path in glob.glob(os.path.join(self.runtime, "wayland-*"))
             if not path.endswith(".lock")), None))
        self.ipc = until("sway's IPC socket", lambda: next(
            iter(glob.glob(os.path.join(self.runtime, "sway-ipc.*.sock"))), None))
        self.display = None
        if xwayland:
            self.display = until("XWayland's display", lambda: os.path.exists(display_file)
                                 and open(display_file).read().strip())
        # The headless seat has a keyboard only while a virtual keyboard
        # exists: one that idles keeps it there, so that the program has its
        # keyboard before the first key of another comes.
        self.keyboard = subprocess.Popen(["wtype", "-s", "600000"],
                                         env=dict(os.environ, WAYLAND_DISPLAY=self.socket),
                                         start_new_session=True)
        until("the seat's keyboard", lambda: "keyboard" in subprocess.run(
            ["swaymsg", "--socket", self.ipc, "--raw", "--type", "get_seats"],
            capture_output=True, text=True, timeout=10).stdout)
        if self.display:
            # XWayland takes the keymap of the compositor's keyboard, here
            # the idle virtual keyboard's, which has no keys: a desktop's
            # own keymap instead.
            subprocess.run(["setxkbmap", "-display", self.display, "us"], check=True,
                           capture_output=True, timeout=10)

    def tree(self):
        out = subprocess.run(["swaymsg", "--socket", self.ipc, "--raw", "--type", "get_tree"],
                             capture_output=True, text=True, timeout=10)
        return json.loads(out.stdout) if out.returncode == 0 else {}

    def window(self, title):
        """The container sway shows a window of this title in, or None."""
        def walk(node):
            if node.get("name") == title and node.get("type") in ("con", "floating_con"):
                return node
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                if (found := walk(child)):
                    return found
            return None
        return walk(self.tree())

    def command(self, criteria, command):
        subprocess.run(["swaymsg", "--socket", self.ipc, f'[title="^{re.escape(criteria)}$"] '
                        f"{command}"], capture_output=True, timeout=10, check=True)

    def keys(self, *keys):
        """Real keys (xdotool's names: "alt+r", "3") to the window sway gives
        the keyboard: through the compositor's virtual keyboard, or on
        XWayland through the X server (a virtual keyboard's keymap there
        has no modifiers)."""
        if self.display:
            xdotool(self.display, "key", "--delay", "60", *keys)
        else:
            for key in keys:
                *modifiers, name = key.split("+")
                arguments = [a for m in modifiers for a in ("-M", m)] + \
                    (["-k", name] if len(name) > 1 else [name]) + \
                    [a for m in modifiers for a in ("-m", m)]
                subprocess.run(["wtype", *arguments],
                               env=dict(os.environ, WAYLAND_DISPLAY=self.socket),
                               check=True, timeout=10)
        time.sleep(0.2)

    def close(self):
        stop(self.keyboard)
        stop(self.process)
        self.log.close()
        shutil.rmtree(self.runtime, ignore_errors=True)


def size_limits(protocol_log):
    """Each titled toplevel's last minimum and maximum size, as the program
    sent them to the compositor: {title: ((w, h), (w, h))}."""
    titles, minimum, maximum = {}, {}, {}
    for line in protocol_log.splitlines():
        found = re.search(
            r"-> xdg_toplevel[@#](\d+)\.(set_title|set_min_size|set_max_size)\((.*)\)", line)
        if not found:
            continue
        toplevel, request, arguments = found.groups()
        if request == "set_title":
            titles[toplevel] = arguments.strip('"')
        else:
            size = tuple(int(v) for v in arguments.split(","))
            (minimum if request == "set_min_size" else maximum)[toplevel] = size
    return {title: (minimum.get(t), maximum.get(t)) for t, title in titles.items()}


def x11_size_limits(display, title):
    """The minimum and maximum size of an X11 window, from its size hints."""
    out = subprocess.run(["xprop", "-display", display, "-name", title, "WM_NORMAL_HINTS"],
                         capture_output=True, text=True, timeout=10).stdout
    sizes = {kind: tuple(int(v) for v in found.groups()) for kind, found in (
        (kind, re.search(rf"program specified {kind} size: (\d+) by (\d+)", out))
        for kind in ("minimum", "maximum")) if found}
    return sizes.get("minimum"), sizes.get("maximum")


def session(program, check, xwayland):
    where = "XWayland" if xwayland else "Wayland"
    sway = game = None
    runtime = tempfile.mkdtemp(prefix="cifrella-runtime-")
    log_path = os.path.join(runtime, "program.log")
    try:
        sway = Sway(xwayland)
        # A Wayland session, with XWayland's display or none: the program's
        # own choice.
        env = {k: v for k, v in os.environ.items()
               if k not in ("DISPLAY", "QT_QPA_PLATFORM", "WAYLAND_DISPLAY")}
        env.update(XDG_RUNTIME_DIR=runtime, WAYLAND_DISPLAY=sway.socket,
                   XDG_SESSION_TYPE="wayland", WAYLAND_DEBUG="client",
                   QT_LOGGING_RULES="cifrella.windowsystem=true")
        if sway.display:
            env["DISPLAY"] = sway.display
        with open(log_path, "w") as log:
            game = subprocess.Popen([program], env=env, stdout=log, stderr=log)

        def log_text():
            with open(log_path, errors="replace") as f:
                return f.read()

        until(f"{where}: the main window in sway", lambda: sway.window(MAIN), timeout=60)
        shell = sway.window(MAIN).get("shell")
        check(f"{where}: the program runs on {where}",
              shell == ("xwayland" if xwayland else "xdg_shell"), shell)
        # Qt 6.4 on Wayland only: the limits lifted, as the program says.
        lifted = LIFTS in log_text()
        if lifted:
            print(f"NOTE {where}: {LIFTS}")

        def placed(title):
            """The window as sway shows it, once its size has settled."""
            node = until(f"{title!r} in sway", lambda: sway.window(title), timeout=30)
            time.sleep(0.5)
            node = sway.window(title) or node
            rect = node["window_rect"]
            return node["type"], (rect["width"], rect["height"])

        def floats_at_its_size(title):
            kind, size = placed(title)
            limits = x11_size_limits(sway.display, title) if xwayland else \
                size_limits(log_text()).get(title)
            if lifted:
                print(f"NOTE {where}, {title}: {kind} {size}, limits {limits}")
                return size
            check(f"{where}, {title}: its limits are its size (no maximise offered)",
                  limits and limits[0] == limits[1] and min(limits[0]) > 0, str(limits))
            check(f"{where}, {title}: sway floats it at that size",
                  kind == "floating_con" and limits and size == limits[0],
                  f"{kind} {size}, limits {limits}")
            return size

        def full_screen_left(title, size):
            # Past the second in which the window takes a desktop's repeated
            # change of its size as the desktop's will.
            time.sleep(1.2)
            sway.command(title, "fullscreen enable")
            until(f"{title!r} out of full screen",
                  lambda: (n := sway.window(title)) and n.get("fullscreen_mode") == 0,
                  timeout=10)
            kind, after = placed(title)
            check(f"{where}, {title}: a full screen imposed by sway is left for its place",
                  after == size, f"{kind} {after}, before {size}")

        # Each command is typed after the program has answered sway about
        # the main window: on Wayland, Qt takes a window for the active one
        # a round trip after the compositor gives it the keyboard, and a
        # command typed in between misses it (the main window's full screen
        # is that answer).
        main_size = floats_at_its_size(MAIN)
        full_screen_left(MAIN, main_size)
        # The dialog of a piloted game: a secret, and Ok by its access key.
        sway.keys("ctrl+p")
        floats_at_its_size(DIALOG)
        sway.keys("3", "1", "4", "0", "alt+o")
        check(f"{where}: the dialog closes by Ok",
              bool(until("the dialog to close", lambda: sway.window(DIALOG) is None)))
        full_screen_left(MAIN, main_size)
        # The rules window by its access key, and back.
        sway.keys("alt+r")
        full_screen_left(RULES, floats_at_its_size(RULES))
        sway.keys("alt+r")
        check(f"{where}: the rules window closes by its keys",
              bool(until("the rules window to close", lambda: sway.window(RULES) is None)))
        check(f"{where}: the program runs on", game.poll() is None, f"status {game.poll()}")
        errors = [line for line in log_text().splitlines() if "protocol error" in line.lower()]
        check(f"{where}: no protocol error", not errors, "\n".join(errors[:3]))
    except AssertionError as error:
        check(f"{where}: the session ran to its end: {error}", False)
    finally:
        if game and game.poll() is None:
            game.kill()
            game.wait()
        if sway:
            sway.close()
        shutil.rmtree(runtime, ignore_errors=True)


def main():
    signal.alarm(240)  # never hang a test run
    check = Checks()
    for xwayland in (False, True):
        session(sys.argv[1], check, xwayland)
    return check.status()


if __name__ == "__main__":
    sys.exit(main())
