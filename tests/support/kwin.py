# SPDX-FileCopyrightText: 2026 Cifrella 6 developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""KWin, KDE Plasma's window manager, started for a test as a player's
Plasma session runs it: on Wayland with XWayland (kwin_wayland, headless),
on Wayland alone, or on X11 in a private X server (kwin_x11). The test
reads and acts on windows through KWin's scripting interface and takes
screenshots through KWin; keys and clicks reach the program through KWin's
own input on Wayland (support.fakeinput), through the X server (XTEST) on
X11."""

import json
import os
import shutil
import subprocess
import time

from gi.repository import Gio, GLib

from support.desktopgame import DesktopSession
from support.fakeinput import MODIFIERS, FakeInput
from support.titles import DIALOG, INFO, MAIN, RULES
from support.xsession import start_session_bus, start_xvfb, until, xdotool

# What KWin tells of every window, in its own JavaScript (KWin 5 names
# clientList and desktop, KWin 6 windowList and desktops; KWin 5 tells a
# Wayland window's contents as its buffer).
WINDOWS = """
const all = workspace.windowList ? workspace.windowList() : workspace.clientList();
const active = workspace.activeWindow !== undefined ? workspace.activeWindow : workspace.activeClient;
const rect = r => [r.x, r.y, r.width, r.height];
JSON.stringify(all.filter(w => w.normalWindow || w.dialog).map(w => ({
    title: w.caption, frame: rect(w.frameGeometry), windowId: w.windowId || 0,
    client: w.clientGeometry ? rect(w.clientGeometry) : w.windowId ? null : rect(w.bufferGeometry),
    decorated: !w.noBorder, focus: w === active, minimized: w.minimized,
    fullscreen: w.fullScreen, canMinimize: w.minimizable, canMaximize: w.maximizable,
    pid: w.pid})))
"""
# KWin shows a title with its runs of blanks made one (its captions are
# simplified); the program's own titles, for the test to look them up by.
TITLES = {" ".join(title.split()): title for title in (MAIN, DIALOG, RULES, INFO)}

# What KWin does to a window (w), in its own JavaScript.
ACTIONS = {
    "minimised": "w.minimized = true",
    "maximised": "w.setMaximize(true, true)",
    "made full screen": "w.fullScreen = true",
    "resized": "w.frameGeometry = {x: w.frameGeometry.x, y: w.frameGeometry.y, "
               "width: 900, height: 700}",
    "moved to another workspace": "if (workspace.desktops.length !== undefined) "
                                  "w.desktops = [workspace.desktops[1]]; else w.desktop = 2",
    "hidden behind the main window": "if (workspace.activeWindow !== undefined) "
                                     "workspace.activeWindow = w; else workspace.activeClient = w; "
                                     "workspace.slotWindowLower()",
    "closed": "w.closeWindow()",
}


def _copy_without_capability(program, folder):
    """kwin_wayland carries a file capability (cap_sys_resource in KWin 5,
    cap_sys_nice in KWin 6) that a container without that capability
    cannot execute; a plain copy carries none. The copy keeps its name: KWin's
    platform plugin loads only into a program of that name."""
    copy = os.path.join(folder, "bin", os.path.basename(program))
    os.makedirs(os.path.dirname(copy), exist_ok=True)
    shutil.copy(shutil.which(program), copy)
    return copy


class KWin(DesktopSession):
    """KWin for a with-block. mode is "wayland" (kwin_wayland, headless,
    with XWayland), "wayland-only" (without) or "x11" (kwin_x11 on Xvfb).
    env is the environment a program started from Plasma's menu gets."""

    name = "kwin"
    manager = "KWin"
    # KWin offers minimise on every X window that takes the keyboard,
    # whatever the window's hints say (X11Window::isMinimizable).
    minimises_any = True

    def __init__(self, mode, size=(1280, 1024)):
        self.mode = mode
        self.size = size
        self.scripts = 0
        self.log_read = 0
        self.x_clients = set()
        self.input = None
        super().__init__("cifrella-kwin-")
        runtime = os.path.join(self.folder, "runtime")
        home = os.path.join(self.folder, "home")
        os.makedirs(runtime, mode=0o700)
        os.makedirs(home)
        session_bus, session_address = start_session_bus()
        self.helpers.append(session_bus)
        kwin_wayland = _copy_without_capability("kwin_wayland", self.folder)
        version = subprocess.run([kwin_wayland, "--version"], capture_output=True, text=True,
                                 timeout=30).stdout.split()
        # KWin itself gets what it needs (KWin 6, given all of Plasma's
        # session variables at once, crashed at start here); the programs
        # of the session get the variables Plasma sets.
        kwin_env = {name: value for name, value in os.environ.items()
                    if name in ("PATH", "LANG", "LC_ALL", "TZ")}
        kwin_env.update(HOME=home, XDG_RUNTIME_DIR=runtime,
                        DBUS_SESSION_BUS_ADDRESS=session_address,
                        # Its scripts' print() in its log; its screenshots
                        # to this test, which no desktop file authorises.
                        QT_LOGGING_RULES="kwin_scripting.debug=true",
                        KWIN_SCREENSHOT_NO_PERMISSION_CHECKS="1",
                        # Its fake input to this test, which no desktop
                        # file authorises either.
                        KWIN_WAYLAND_NO_PERMISSION_CHECKS="1")
        self.env = dict(os.environ, HOME=home, XDG_RUNTIME_DIR=runtime,
                        DBUS_SESSION_BUS_ADDRESS=session_address,
                        XDG_CURRENT_DESKTOP="KDE", XDG_SESSION_DESKTOP="KDE",
                        DESKTOP_SESSION="plasma", KDE_FULL_SESSION="true",
                        KDE_SESSION_VERSION=version[-1].split(".")[0] if version else "5",
                        XDG_SESSION_TYPE="x11" if mode == "x11" else "wayland",
                        NO_AT_BRIDGE="1")
        for name in ("QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY"):
            self.env.pop(name, None)
        self.log = os.path.join(self.folder, "kwin.log")
        try:
            if mode == "x11":
                self.xvfb, self.env["DISPLAY"] = start_xvfb("%dx%dx24" % size)
                kwin_env["DISPLAY"] = self.env["DISPLAY"]
                command = ["kwin_x11"]
            else:
                # The session KWin starts tells the display names it gives
                # the programs of the session.
                told = os.path.join(self.folder, "session-environment")
                command = [kwin_wayland, "--virtual", "--no-lockscreen", "--width", str(size[0]),
                           "--height", str(size[1]), "--exit-with-session",
                           f"sh -c 'env -0 > {told}.part && mv {told}.part {told} && "
                           f"exec sleep infinity'"]
                if mode == "wayland":
                    command.append("--xwayland")
            with open(self.log, "w") as log:
                self.kwin = subprocess.Popen(command, env=kwin_env, stdout=log,
                                             stderr=subprocess.STDOUT, start_new_session=True)
            self.helpers.append(self.kwin)
            self.bus = Gio.DBusConnection.new_for_address_sync(
                session_address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT |
                Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
            if mode != "x11":
                def session_environment():
                    self._alive()
                    if not os.path.exists(told):
                        return None
                    with open(told) as f:
                        return dict(item.split("=", 1) for item in f.read().split("\0") if item)
                given = until("KWin's session", session_environment, timeout=60)
                for name in ("DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY"):
                    if given.get(name):
                        self.env[name] = given[name]
                self.input = FakeInput(runtime, self.env["WAYLAND_DISPLAY"])
            until("KWin's scripting", lambda: self._alive() or self.run("'up'"), timeout=60)
            # A second workspace to move windows to, as Plasma's default
            # layout has (KWin alone starts with one).
            self.run("if (workspace.createDesktop) workspace.createDesktop(1, 'Due'); "
                     "else workspace.desktops = 2; 'ok'")
        except BaseException:
            self.close()
            raise

    def close(self):
        if self.input:
            self.input.close()
            self.input = None
        super().close()

    def _alive(self):
        if self.kwin.poll() is not None:
            raise AssertionError(f"KWin ended: {self.tail()}")
        return None

    def tail(self, lines=15):
        with open(self.log, encoding="utf-8", errors="replace") as f:
            return "".join(f.readlines()[-lines:])

    def _call(self, path, interface, method, arguments, reply):
        return self.bus.call_sync("org.kde.KWin", path, interface, method, arguments,
                                  GLib.VariantType(reply) if reply else None,
                                  Gio.DBusCallFlags.NONE, 10000, None)

    def run(self, script, timeout=10.0):
        """What KWin's JavaScript gives as its last expression (JSON or a
        string), or None while KWin's scripting is not up."""
        self.scripts += 1
        name = f"cifrella{self.scripts}"
        mark = f"CIFRELLA-{self.scripts}:"
        path = os.path.join(self.folder, f"{name}.js")
        with open(path, "w") as f:
            f.write("try { print(%s + (() => { %s })()); } catch (e) { print(%s + 'ERROR ' + e); }"
                    % (json.dumps(mark), script if "return" in script else
                       "return eval(%s)" % json.dumps(script), json.dumps(mark)))
        try:
            self._call("/Scripting", "org.kde.kwin.Scripting", "loadScript",
                       GLib.Variant("(ss)", (path, name)), "(i)")
            self._call("/Scripting", "org.kde.kwin.Scripting", "start", None, None)
        except GLib.Error:
            return None
        try:
            def printed():
                # The log read on from the end of the last answer found.
                with open(self.log, "rb") as f:
                    f.seek(self.log_read)
                    position = self.log_read
                    for line in f:
                        position += len(line)
                        text = line.decode("utf-8", "replace")
                        if mark in text and text.endswith("\n"):
                            self.log_read = position
                            return text.split(mark, 1)[1].rstrip("\n")
                return None
            text = until(f"KWin's answer to {script[:40]!r}", printed, timeout=timeout)
        finally:
            self._call("/Scripting", "org.kde.kwin.Scripting", "unloadScript",
                       GLib.Variant("(s)", (name,)), "(b)")
        if text.startswith("ERROR "):
            raise AssertionError(f"KWin could not run {script!r}: {text}")
        try:
            return json.loads(text)
        except ValueError:
            return text

    def start(self, program, log):
        """The program as Plasma's menu starts it; what it prints goes to
        log."""
        return subprocess.Popen([program], env=self.env, stdout=log, stderr=log)

    def windows(self, pid=None):
        """Each window KWin manages (of the process pid), by title; an X
        window's client rectangle (its contents) as the X server has it."""
        found = {}
        for w in self.run(WINDOWS):
            if pid is not None and w["pid"] != pid:
                continue
            w["title"] = TITLES.get(w["title"], w["title"])
            w["wayland"] = not w["windowId"] and not self._on_x(w["pid"])
            if not w["client"] and w["windowId"]:
                try:
                    told = dict(line.split("=", 1) for line in xdotool(
                        self.env["DISPLAY"], "getwindowgeometry", "--shell",
                        str(w["windowId"])).split())
                    w["client"] = [0, 0, int(told["WIDTH"]), int(told["HEIGHT"])]
                except subprocess.CalledProcessError:
                    pass  # gone meanwhile
            found[w["title"]] = w
        return found

    def _on_x(self, pid):
        """Whether the process has windows on the X server (KWin 6 does not
        tell a window's window system to its scripts)."""
        if pid not in self.x_clients and subprocess.run(
                ["xdotool", "search", "--pid", str(pid)], env=self.env, capture_output=True,
                timeout=10).returncode == 0:
            self.x_clients.add(pid)
        return pid in self.x_clients

    def act(self, title, action):
        """Does what ACTIONS names to the window with this title."""
        return self.run("""
            const all = workspace.windowList ? workspace.windowList() : workspace.clientList();
            const w = all.find(w => w.caption === %s);
            if (!w) return 'no window';
            %s;
            return 'done';""" % (json.dumps(" ".join(title.split())), ACTIONS[action]))

    def keys(self, *names, delay=0.08):
        """Presses and releases each key ("p", "ctrl+p", "Return"), as a
        player would: through KWin on Wayland, through the X server on
        X11."""
        for name in names:
            if self.input:
                parts = name.split("+")
                held = [MODIFIERS[m] for m in parts[:-1]]
                for key, down in [(k, True) for k in held] + [(parts[-1], True), (
                        parts[-1], False)] + [(k, False) for k in reversed(held)]:
                    self.input.key(key, down)
                    time.sleep(delay / 4)
            else:
                xdotool(self.env["DISPLAY"], "key", name)
            time.sleep(delay)

    def click(self, x, y):
        """A click of the first button at a point of the screen."""
        if self.input:
            self.input.move(x, y)
            time.sleep(0.2)
            self.input.button(True)
            time.sleep(0.05)
            self.input.button(False)
            return
        xdotool(self.env["DISPLAY"], "mousemove", str(x), str(y))
        time.sleep(0.2)
        xdotool(self.env["DISPLAY"], "click", "1")

    def shot_area(self, path, x, y, width, height):
        """A screenshot of a part of the screen, through KWin, as PNG; None
        where KWin has no screenshot service (KWin 6 draws without OpenGL
        on a machine without a GPU, and its screenshots need OpenGL)."""
        if not self._has_screenshots():
            return None
        right, bottom = min(x + width, self.size[0]), min(y + height, self.size[1])
        x, y = max(x, 0), max(y, 0)
        width, height = right - x, bottom - y
        # A picture may come incomplete (seen with KWin 6 on X11, rarely): it
        # is asked for again.
        for attempt in range(3):
            reply, data = self._capture(x, y, width, height)
            image = reply.unpack()[0]
            if len(data) >= image["stride"] * image["height"]:
                break
        else:
            print(f"NOTE: KWin's screenshot came incomplete 3 times ({len(data)} bytes)")
            return None
        raw = path + ".bgra"
        stride = image["stride"]
        with open(raw, "wb") as f:
            for row in range(image["height"]):
                f.write(data[row * stride:row * stride + image["width"] * 4])
        subprocess.run(["convert", "-size", "%dx%d" % (image["width"], image["height"]),
                        "-depth", "8", f"bgra:{raw}", "-alpha", "off", path], check=True,
                       timeout=30)
        os.remove(raw)
        return path

    def _capture(self, x, y, width, height):
        """KWin's answer to a screenshot of an area, and the picture's raw
        bytes. The list holds a copy of the pipe's end, closed with the
        list: the picture is read to its end once KWin's copy is closed
        too."""
        read, write = os.pipe()
        fds = Gio.UnixFDList.new()
        fds.append(write)
        os.close(write)
        try:
            reply, _ = self.bus.call_with_unix_fd_list_sync(
                "org.kde.KWin", "/org/kde/KWin/ScreenShot2", "org.kde.KWin.ScreenShot2",
                "CaptureArea", GLib.Variant("(iiuua{sv}h)", (x, y, width, height, {}, 0)),
                GLib.VariantType("(a{sv})"), Gio.DBusCallFlags.NONE, 10000, fds, None)
        except GLib.Error:
            os.close(read)
            raise
        finally:
            del fds
        with os.fdopen(read, "rb") as f:
            return reply, f.read()

    def _has_screenshots(self):
        try:
            self._call("/org/kde/KWin/ScreenShot2", "org.freedesktop.DBus.Properties", "Get",
                       GLib.Variant("(ss)", ("org.kde.KWin.ScreenShot2", "Version")), "(v)")
            return True
        except GLib.Error:
            return False

    def shot_window(self, path, pid, title):
        """A screenshot of a window of the process pid: in its frame through
        KWin, else its contents as the X server has them, else None."""
        x, y, width, height = self.windows(pid)[title]["frame"]
        if self.shot_area(path, x, y, width, height):
            return path
        if "DISPLAY" not in self.env:
            return None
        window = xdotool(self.env["DISPLAY"], "search", "--all", "--pid", str(pid), "--name",
                         "^%s$" % title).split()[0]
        subprocess.run(["import", "-window", window, path], env=self.env, check=True, timeout=30)
        return path
