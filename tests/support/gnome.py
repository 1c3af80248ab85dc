# SPDX-FileCopyrightText: 2026 Cifrella 6 developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""GNOME Shell started headless for a test, as a player's GNOME session runs
it: on Wayland with XWayland (GNOME's default), on Wayland alone, or on X11
in a private X server. The test acts through the shell itself: its
window-manager API and a virtual keyboard (by the shell's Eval, which its
unsafe mode opens to this test's bus only), and its screenshot service."""

import json
import os
import subprocess
import time

from gi.repository import Gio, GLib

from support.desktopgame import DesktopSession
from support.xsession import start_session_bus, start_xvfb, until

# What the shell tells of every window: the shell's own JavaScript, run by
# Eval, which answers with JSON.
WINDOWS = """
JSON.stringify(global.get_window_actors().map(actor => {
    const w = actor.meta_window;
    const frame = w.get_frame_rect(), buffer = w.get_buffer_rect();
    const client = w.frame_rect_to_client_rect(frame);
    return {title: w.get_title(), frame: [frame.x, frame.y, frame.width, frame.height],
            client: [client.x, client.y, client.width, client.height],
            buffer: [buffer.x, buffer.y, buffer.width, buffer.height],
            wayland: w.get_client_type() === 0, decorated: w.decorated,
            focus: w.has_focus(), minimized: w.minimized,
            maximized: w.get_maximized() !== 0, fullscreen: w.is_fullscreen(),
            canMinimize: w.can_minimize(), canMaximize: w.can_maximize(),
            workspace: w.get_workspace() ? w.get_workspace().index() : -1,
            pid: w.get_pid()};
}))
"""

# What the shell does to a window (w; t the time), in its own JavaScript.
ACTIONS = {
    "minimised": "w.minimize()",
    "maximised": "w.maximize(imports.gi.Meta.MaximizeFlags.BOTH)",
    "made full screen": "w.make_fullscreen()",
    "resized": "const f = w.get_frame_rect(); w.move_resize_frame(true, f.x, f.y, 900, 700)",
    "moved to another workspace": "w.change_workspace_by_index(1, false)",
    "hidden behind the main window": "w.lower()",
    "closed": "w.delete(t)",
}


class GnomeShell(DesktopSession):
    """A headless GNOME Shell for a with-block. mode is "wayland" (with
    XWayland), "wayland-only" (no X server at all) or "x11" (on Xvfb).
    env is the environment a program started from its menu gets."""

    name = "gnome"
    manager = "mutter"
    minimises_any = False

    def __init__(self, mode, size=(1280, 1024)):
        self.mode = mode
        self.size = size
        super().__init__("cifrella-gnome-")
        runtime = os.path.join(self.folder, "runtime")
        home = os.path.join(self.folder, "home")
        os.makedirs(runtime, mode=0o700)
        os.makedirs(home)
        # A session bus of its own, and a system bus: GNOME Shell asks for
        # one and finds nothing there, as in a container.
        session_bus, session_address = start_session_bus()
        self.helpers.append(session_bus)
        system_socket = os.path.join(self.folder, "system_bus")
        system_bus = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", f"--address=unix:path={system_socket}"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        self.helpers.append(system_bus)
        self.env = dict(os.environ, HOME=home, XDG_RUNTIME_DIR=runtime,
                        DBUS_SESSION_BUS_ADDRESS=session_address,
                        DBUS_SYSTEM_BUS_ADDRESS=f"unix:path={system_socket}",
                        XDG_CURRENT_DESKTOP="GNOME", XDG_SESSION_DESKTOP="gnome",
                        GDMSESSION="gnome", XDG_SESSION_TYPE="x11" if mode == "x11" else "wayland",
                        NO_AT_BRIDGE="1", GSETTINGS_BACKEND="memory")
        for name in ("QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"):
            self.env.pop(name, None)
        command = ["gnome-shell", "--unsafe-mode"]
        if mode == "x11":
            self.xvfb, self.env["DISPLAY"] = start_xvfb("%dx%dx24" % size)
            command.append("--x11")
        else:
            command += ["--wayland", "--headless", "--virtual-monitor", "%dx%d" % size]
            if mode == "wayland-only":
                command.append("--no-x11")
        self.log = os.path.join(self.folder, "gnome-shell.log")
        try:
            until("the system bus", lambda: os.path.exists(system_socket))
            with open(self.log, "w") as log:
                self.shell = subprocess.Popen(command, env=self.env, stdout=log,
                                              stderr=subprocess.STDOUT, start_new_session=True)
            self.helpers.append(self.shell)
            self.bus = Gio.DBusConnection.new_for_address_sync(
                session_address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT |
                Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
            until("GNOME Shell", lambda: self._started(), timeout=60)
            if mode != "x11":
                self.env["WAYLAND_DISPLAY"] = until(
                    "the Wayland socket", lambda: self.eval("imports.gi.GLib.getenv('WAYLAND_DISPLAY')"))
            if mode == "wayland":
                self.env["DISPLAY"] = until("XWayland",
                                            lambda: self.eval("imports.gi.GLib.getenv('DISPLAY')"))
                self.env["XAUTHORITY"] = self.eval("imports.gi.GLib.getenv('XAUTHORITY')")
            # The session starts in the overview; a player's first window
            # leaves it, as here before the test starts one.
            self.eval("Main.overview.hide(); Main.messageTray._bannerBin.hide(); 'ok'")
            until("the overview to close", lambda: self.eval(
                "Main.overview.visible ? '' : 'closed'"))
            # The shell drops the first key of a new virtual keyboard.
            self.keys("Shift_L")
        except BaseException:
            self.close()
            raise

    def _started(self):
        if self.shell.poll() is not None:
            raise AssertionError(f"GNOME Shell ended: {self.tail()}")
        try:
            return self.eval("Main.layoutManager._startingUp ? '' : 'up'")
        except GLib.Error:
            return None

    def tail(self, lines=15):
        with open(self.log, encoding="utf-8", errors="replace") as f:
            return "".join(f.readlines()[-lines:])

    def eval(self, script):
        """What the shell's JavaScript gives (a string), or raises."""
        reply = self.bus.call_sync("org.gnome.Shell", "/org/gnome/Shell", "org.gnome.Shell",
                                   "Eval", GLib.Variant("(s)", (script,)),
                                   GLib.VariantType("(bs)"), Gio.DBusCallFlags.NONE, 10000,
                                   None).unpack()
        if not reply[0]:
            raise AssertionError(f"GNOME Shell could not run {script!r}: {reply[1]}")
        return json.loads(reply[1]) if reply[1] else None

    def start(self, program, log):
        """The program as the desktop's menu starts it; what it prints goes
        to log."""
        return subprocess.Popen([program], env=self.env, stdout=log, stderr=log)

    def windows(self, pid=None):
        """Each window the shell manages (of the process pid), by title."""
        found = json.loads(self.eval(WINDOWS))
        return {w["title"]: w for w in found if pid is None or w["pid"] == pid}

    def act(self, title, action):
        """Does what ACTIONS names to the window with this title."""
        return self.eval("""(() => {
            const t = global.get_current_time();
            const w = global.get_window_actors().map(a => a.meta_window)
                .find(w => w.get_title() === %s);
            if (!w) return 'no window';
            %s;
            return 'done';
        })()""" % (json.dumps(title), ACTIONS[action]))

    def keys(self, *names, delay=0.08):
        """Presses and releases each key ("p", "ctrl+p", "Return", "shift+Tab")
        on the shell's virtual keyboard, as a player would."""
        self.eval("""global._cifrellaKeys = global._cifrellaKeys ||
            imports.gi.Clutter.get_default_backend().get_default_seat()
                .create_virtual_device(imports.gi.Clutter.InputDeviceType.KEYBOARD_DEVICE); 'ok'""")
        modifiers = {"ctrl": "Control_L", "shift": "Shift_L", "alt": "Alt_L", "super": "Super_L"}
        for name in names:
            parts = name.split("+")
            held = [modifiers[m] for m in parts[:-1]]
            steps = [(k, True) for k in held] + [(parts[-1], True), (parts[-1], False)] + \
                [(k, False) for k in reversed(held)]
            for key, down in steps:
                self.eval("""global._cifrellaKeys.notify_keyval(
                    imports.gi.GLib.get_monotonic_time(), imports.gi.Clutter.KEY_%s,
                    imports.gi.Clutter.KeyState.%s); 'ok'""" % (key, "PRESSED" if down else "RELEASED"))
                time.sleep(delay / 4)
            time.sleep(delay)

    def click(self, x, y):
        """A click of the first button at a point of the screen, by the
        shell's virtual pointer."""
        self.eval("""(() => {
            const Clutter = imports.gi.Clutter, GLib = imports.gi.GLib;
            global._cifrellaPointer = global._cifrellaPointer ||
                Clutter.get_default_backend().get_default_seat()
                    .create_virtual_device(Clutter.InputDeviceType.POINTER_DEVICE);
            global._cifrellaPointer.notify_absolute_motion(GLib.get_monotonic_time(), %d, %d);
            return 'ok';
        })()""" % (x, y))
        time.sleep(0.2)
        for state in ("PRESSED", "RELEASED"):
            self.eval("""global._cifrellaPointer.notify_button(
                imports.gi.GLib.get_monotonic_time(), 1,
                imports.gi.Clutter.ButtonState.%s); 'ok'""" % state)
            time.sleep(0.05)

    def shot_area(self, path, x, y, width, height):
        """A screenshot of a part of the screen, through the shell; the part
        off the screen left out (GNOME 48 refuses it)."""
        right, bottom = min(x + width, self.size[0]), min(y + height, self.size[1])
        x, y = max(x, 0), max(y, 0)
        width, height = right - x, bottom - y
        reply = self.bus.call_sync("org.gnome.Shell.Screenshot", "/org/gnome/Shell/Screenshot",
                                   "org.gnome.Shell.Screenshot", "ScreenshotArea",
                                   GLib.Variant("(iiiibs)", (x, y, width, height, False, path)),
                                   GLib.VariantType("(bs)"), Gio.DBusCallFlags.NONE, 10000,
                                   None).unpack()
        if not reply[0]:
            raise AssertionError(f"no screenshot: {reply[1]}")
        return reply[1]

    def shot_window(self, path, pid, title):
        """A screenshot of a window of the process pid, in its frame."""
        x, y, width, height = self.windows(pid)[title]["frame"]
        return self.shot_area(path, x, y, width, height)

    def shot(self, path):
        """A screenshot of the whole screen, through the shell."""
        reply = self.bus.call_sync("org.gnome.Shell.Screenshot", "/org/gnome/Shell/Screenshot",
                                   "org.gnome.Shell.Screenshot", "Screenshot",
                                   GLib.Variant("(bbs)", (False, False, path)),
                                   GLib.VariantType("(bs)"), Gio.DBusCallFlags.NONE, 10000,
                                   None).unpack()
        if not reply[0]:
            raise AssertionError(f"no screenshot: {reply[1]}")
        return reply[1]
