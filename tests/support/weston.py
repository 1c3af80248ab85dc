# SPDX-FileCopyrightText: 2026 Cifrella 6 developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The Wayland compositor weston on its X11 backend, in a window of a private
X server: real keys and clicks reach its clients through the X server. And
what the tests see of its screen."""

import os
import re
import subprocess
import time

from support.xsession import until


class Weston:
    def __init__(self, display, runtime, xwayland, scale=1):
        self.socket = f"cifrella-{os.getpid()}-{int(xwayland)}-{scale}"
        self.log = os.path.join(runtime, f"{self.socket}.log")
        self.runtime = runtime
        # No on-screen keyboard: it would come and go over the screenshots.
        config = os.path.join(runtime, "weston.ini")
        with open(config, "w") as f:
            f.write("[input-method]\npath=\n")
        # A 1000x800 window on the X server, whatever the scale.
        command = ["weston", "--backend=x11-backend.so", f"--width={1000 // scale}",
                   f"--height={800 // scale}",
                   f"--socket={self.socket}", "--idle-time=0", f"--log={self.log}",
                   f"--config={config}", f"--scale={scale}"]
        if xwayland:
            command.append("--xwayland")
        self.env = dict(os.environ, DISPLAY=display, XDG_RUNTIME_DIR=runtime)
        self.process = subprocess.Popen(command, env=self.env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        try:
            until("weston's socket", lambda: os.path.exists(os.path.join(runtime, self.socket)))
            self.window = until("weston's window", self._window)
            # The X server's keyboard focus on weston's window for good,
            # before any client starts: moving it there later takes weston's
            # keyboard focus from its client, and on a busy machine weston
            # now and then never gives it back (keys and clicks go nowhere).
            subprocess.run(["xdotool", "windowfocus", "--sync", self.window], env=self.env,
                           check=True, timeout=10)
            # The pointer into weston's window from outside: weston takes
            # the pointer only when it enters its window, and the X server
            # starts with it inside, where weston sees no click at all.
            width, height = subprocess.run(
                ["xdotool", "getdisplaygeometry"], env=self.env, check=True, timeout=10,
                capture_output=True, text=True).stdout.split()
            for where in ([str(int(width) - 1), str(int(height) - 1)],
                          ["--window", self.window, "10", "100"]):
                subprocess.run(["xdotool", "mousemove", *where], env=self.env, check=True,
                               timeout=10)
                time.sleep(0.1)
            self.xdisplay = None
            if xwayland:
                self.xdisplay = until("XWayland", self._xwayland, timeout=30)
        except AssertionError:
            self.close()
            raise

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
        client. They go through the X server's keyboard state (XTEST):
        weston reads its modifiers from there, not from sent events."""
        subprocess.run(["xdotool", "windowfocus", "--sync", self.window], env=self.env,
                       check=True, timeout=10)
        subprocess.run(["xdotool", "key", "--delay", "150", *keys], env=self.env, check=True,
                       timeout=30)

    def click(self, x, y):
        """A click once the pointer has settled there: Qt's title bar acts on
        a press only over a button it has seen the pointer enter."""
        subprocess.run(["xdotool", "mousemove", "--window", self.window, str(x), str(y)],
                       env=self.env, check=True, timeout=10)
        time.sleep(0.3)
        subprocess.run(["xdotool", "click", "1"], env=self.env, check=True, timeout=10)

    def client_env(self, **extra):
        """The environment of a native Wayland client of this weston."""
        env = {k: v for k, v in self.env.items() if k not in ("DISPLAY", "QT_QPA_PLATFORM")}
        return dict(env, WAYLAND_DISPLAY=self.socket, **extra)

    def focus(self):
        """The title of the XWayland window with the keyboard focus."""
        return subprocess.run(["xdotool", "getwindowfocus", "getwindowname"],
                              env=dict(os.environ, DISPLAY=self.xdisplay), capture_output=True,
                              text=True, timeout=10).stdout.strip()

    def shot(self, name):
        """The screen below weston's panel (its clock changes)."""
        path = os.path.join(self.runtime, f"{name}.png")
        # The pointer over the panel, out of the picture.
        subprocess.run(["xdotool", "mousemove", "--window", self.window, "500", "10"],
                       env=self.env, check=True, timeout=10)
        time.sleep(0.2)
        subprocess.run(["import", "-window", self.window, "-crop", "1000x760+0+40", "+repage",
                        path], env=self.env, check=True, timeout=30)
        return path

    def close(self):
        self.process.terminate()
        self.process.wait()


def window_box(path):
    """Where the windows' background colour lies on the screen: WxH+X+Y."""
    return subprocess.run(["convert", path, "-fill", "black", "+opaque", "srgb(239,239,239)",
                           "-format", "%@", "info:"], capture_output=True, text=True,
                          check=True, timeout=30).stdout.strip()


def title_bar_close_buttons(path):
    """Where Qt's own title bars (its bradient decoration) have their close
    button on a screenshot: the centre of each cross with the maximise
    button's hollow square to its left, drawn black on an active window's
    title bar and grey on an inactive one. Found by their shape, so that
    neither the end of a text nor a figure's number passes for one, and a
    window counts whether or not its title bar shows it active yet."""
    out = subprocess.run(["convert", path, "-fill", "black", "-opaque", "#BEBEBE",
                          "-fill", "white", "+opaque", "black", "-compress", "none", "pbm:-"],
                         capture_output=True, text=True, check=True, timeout=30).stdout.split()
    width, height = int(out[1]), int(out[2])
    bits = "".join(out[3:])
    rows = [bits[y * width:(y + 1) * width] for y in range(height)]

    def square(x, y):
        """A hollow square whose top edge is the 11 pixels from (x, y)."""
        for bottom in range(y + 6, min(y + 12, height)):
            if rows[bottom][x:x + 11] == "1" * 11:
                return all(rows[r][x] == "1" and rows[r][x + 10] == "1"
                           and rows[r][x + 1:x + 10] == "0" * 9 for r in range(y + 1, bottom))
        return False

    def cross(x, y):
        """The close button's cross right of the square at (x, y): its
        bounding box's corners black, the middle of its top edge not, its
        centre black. Where it is, or None."""
        left, top = x + 14, max(y - 2, 0)
        area = [row[left:left + 24] for row in rows[top:top + 14]]
        ys = [r for r, line in enumerate(area) if "1" in line]
        xs = [c for c in range(len(area[0]) if area else 0) if any(line[c] == "1" for line in area)]
        if not ys or not xs:
            return None
        x0, x1, y0, y1 = xs[0], xs[-1], ys[0], ys[-1]
        middle = (x0 + x1) // 2
        if not (7 <= x1 - x0 + 1 <= 13 and 6 <= y1 - y0 + 1 <= 12
                and area[y0][x0] == area[y0][x1] == area[y1][x0] == area[y1][x1] == "1"
                and area[y0][middle] == "0"
                and "1" in area[(y0 + y1) // 2][middle - 1:middle + 2]):
            return None
        return left + x1 - 6, top + y0 + (y1 - y0 + 1) // 2

    found = []
    for y, row in enumerate(rows):
        x = row.find("1" * 11)
        while x != -1:
            edge = (x == 0 or row[x - 1] == "0") and row[x + 11:x + 12] != "1"
            if edge and square(x, y) and (button := cross(x, y)):
                found.append(button)
            x = row.find("1" * 11, x + 11)
    return found
