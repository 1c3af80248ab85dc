#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Cifrella 6 developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The real program on the Wayland compositor weston (its X11 backend, under
Xvfb, so that real keys reach it), with qt6-wayland installed. Which Qt
platform and plugins the program loads is read from /proc/PID/maps.

- A Wayland session without XWayland: the program runs on Wayland without
  Qt's title bar (no decoration plugin loaded: nothing offers maximise or
  minimise, whose maximise ended the program); the dialog and the rules
  window are opened and left by their keys, and the program lives on.
- With XWayland (weston --xwayland): the program runs on XWayland, where the
  desktop's window manager frames it as on X11.
- A platform the user chose (QT_QPA_PLATFORM=wayland) is kept.

Usage: weston_test.py PATH-TO-CIFRELLA6
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "x11"))
from xsession import start_xvfb, until  # noqa: E402


def libraries(pid):
    with open(f"/proc/{pid}/maps") as f:
        return {os.path.basename(line.split()[-1]) for line in f if ".so" in line}


class Weston:
    def __init__(self, display, runtime, xwayland):
        self.socket = f"cifrella-{os.getpid()}-{int(xwayland)}"
        self.log = os.path.join(runtime, f"{self.socket}.log")
        command = ["weston", "--backend=x11-backend.so", "--width=1000", "--height=800",
                   f"--socket={self.socket}", "--idle-time=0", f"--log={self.log}"]
        if xwayland:
            command.append("--xwayland")
        self.env = dict(os.environ, DISPLAY=display, XDG_RUNTIME_DIR=runtime)
        self.process = subprocess.Popen(command, env=self.env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        until("weston's socket", lambda: os.path.exists(os.path.join(runtime, self.socket)))
        self.window = until("weston's window", self._window)
        self.xdisplay = None
        if xwayland:
            self.xdisplay = until("XWayland", self._xwayland, timeout=30)

    def _window(self):
        out = subprocess.run(["xwininfo", "-root", "-children"], env=self.env,
                             capture_output=True, text=True).stdout
        found = re.search(r"(0x[0-9a-f]+) .*1000x800", out)
        return found.group(1) if found else None

    def _xwayland(self):
        with open(self.log) as f:
            found = re.search(r"xserver listening on display (:\d+)", f.read())
        return found.group(1) if found else None

    def keys(self, *keys):
        """Real keys to weston's window; weston hands them to its focused
        client."""
        subprocess.run(["xdotool", "key", "--window", self.window, "--delay", "150", *keys],
                       env=self.env, check=True, timeout=30)

    def close(self):
        self.process.terminate()
        self.process.wait()


def main():
    program = sys.argv[1]
    xvfb, display = start_xvfb("1280x1024x24")
    runtime = tempfile.mkdtemp(prefix="cifrella-wl-")
    os.chmod(runtime, 0o700)
    failed = 0

    def check(what, ok, detail=""):
        nonlocal failed
        failed += not ok
        print(f"{'PASS' if ok else 'FAIL'}: {what}" + (f" ({detail})" if detail and not ok else ""))

    def start(weston, **env):
        base = {k: v for k, v in weston.env.items() if k not in ("DISPLAY", "QT_QPA_PLATFORM")}
        game = subprocess.Popen([program], env=dict(base, WAYLAND_DISPLAY=weston.socket, **env),
                                stderr=subprocess.DEVNULL)
        until("the program's window system", lambda: {"libqwayland-generic.so",
                                                     "libqxcb.so"} & libraries(game.pid))
        time.sleep(1.5)
        return game

    try:
        weston = Weston(display, runtime, xwayland=False)
        try:
            game = start(weston)
            loaded = libraries(game.pid)
            check("Wayland without XWayland: the program runs on Wayland",
                  "libqwayland-generic.so" in loaded, str(sorted(loaded)))
            check("Wayland without XWayland: no title bar of Qt's own (no decoration plugin)",
                  "libbradient.so" not in loaded)
            # The dialog: a secret and Ok; the rules: opened and left.
            weston.keys("ctrl+p", "3", "1", "4", "0", "alt+o", "alt+r")
            time.sleep(1.0)
            weston.keys("alt+r", "0", "1", "2", "3", "Return")
            time.sleep(1.0)
            check("Wayland: the dialog and the rules window opened and left, the program lives",
                  game.poll() is None, f"status {game.poll()}")
            game.kill()
            game.wait()

            # Qt's own title bar then comes with its decoration plugin: the
            # check above can see it.
            game = start(weston, QT_QPA_PLATFORM="wayland")
            loaded = libraries(game.pid)
            check("a platform the user chose is kept, with Qt's title bar",
                  "libqwayland-generic.so" in loaded and "libbradient.so" in loaded,
                  str(sorted(loaded)))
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
            check("Wayland with XWayland: the program lives", game.poll() is None)
            game.kill()
            game.wait()
        finally:
            weston.close()
    except AssertionError as error:
        check(f"the session ran to its end: {error}", False)
    finally:
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(runtime, ignore_errors=True)
    print(f"{failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
