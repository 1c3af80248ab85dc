# SPDX-FileCopyrightText: 2026 Cifrella 6 developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""A private X server for the tests and benchmarks of the real program."""

import os
import signal
import subprocess
import time

from Xlib import X, display, protocol


def until(what, condition, timeout=20.0, step=0.05):
    """Waits for condition() to give something true, and returns it."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(step)
    raise AssertionError(f"timed out waiting for {what}")


def find_windows(display, title, pid=None):
    """The shown windows with this title (a window's whole title: see
    support.titles), as xdotool names them; with pid, only that process's
    (GNOME 48's frames are windows of another process with the same
    title)."""
    owner = ["--pid", str(pid)] if pid else []
    return subprocess.run(["xdotool", "search", "--all", "--onlyvisible", *owner, "--name",
                           f"^{title}$"], env=dict(os.environ, DISPLAY=display),
                          capture_output=True, text=True, timeout=10).stdout.split()


def find_window(display, title, pid=None):
    """The shown window with this title (of the process pid), or None."""
    found = find_windows(display, title, pid)
    return found[0] if found else None


def start_xvfb(size="1024x768x24"):
    """Starts Xvfb on a free display; returns the server process and the
    display name (":N")."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", size, "-nolisten", "tcp",
         "-noreset"],
        pass_fds=(write_end,), stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        return server, ":" + pipe.readline().strip()


# The window managers the tests run under, as a desktop session starts them.
WINDOW_MANAGERS = {
    "openbox": ["openbox", "--sm-disable"],
    "xfwm4": ["xfwm4", "--compositor=off", "--sm-client-disable"],
}


class XServer:
    """Xvfb on a free display for a with-block, and what runs on it: a
    private session bus (session_bus=True), a window manager of
    WINDOW_MANAGERS (window_manager="openbox"; it runs before the block
    starts, and brings a session bus of its own). All of it ends with the
    block. display is the display's name, env the environment of a client."""

    def __init__(self, size="1024x768x24", window_manager=None, session_bus=False):
        self.process, self.display = start_xvfb(size)
        self.env = dict(os.environ, DISPLAY=self.display)
        self.helpers = []
        try:
            if session_bus or window_manager:
                bus, address = start_session_bus()
                self.helpers.append(bus)
                self.env["DBUS_SESSION_BUS_ADDRESS"] = address
            if window_manager:
                self.helpers.append(subprocess.Popen(
                    WINDOW_MANAGERS[window_manager], env=self.env, stdout=subprocess.DEVNULL,
                    stderr=subprocess.DEVNULL, start_new_session=True))
                until(f"the window manager {window_manager}", lambda: "window id" in subprocess.run(
                    ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env,
                    capture_output=True, text=True, timeout=10).stdout)
        except BaseException:
            self.close()
            raise

    def close(self):
        for helper in reversed(self.helpers):
            stop(helper)
        self.helpers = []
        self.process.terminate()
        try:
            self.process.wait(5)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.close()


def start_session_bus():
    """A private session bus, so that nothing the test starts autolaunches
    one that outlives the test (xfwm4's settings daemon, the accessibility
    bus). Returns the bus process, to end with stop(), and its address."""
    bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                           start_new_session=True)
    return bus, bus.stdout.readline().strip()


def stop(process, timeout=5.0):
    """Ends a helper started with start_new_session=True and everything it
    started: SIGTERM to its process group, SIGKILL if the helper lingers."""
    try:
        os.killpg(process.pid, signal.SIGTERM)
        process.wait(timeout)
    except ProcessLookupError:
        pass
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
    process.wait()


def xdotool(display, *args):
    """Runs xdotool on the display; returns what it prints."""
    return subprocess.run(["xdotool", *args], env=dict(os.environ, DISPLAY=display), check=True,
                          timeout=10, capture_output=True, text=True).stdout


def give_focus(display, window_id, timeout=20.0):
    """The keyboard focus given to a window directly, as there is no window
    manager; returns once the X server reports it there."""
    deadline = time.monotonic() + timeout
    while True:
        xdotool(display, "windowfocus", str(window_id))
        if xdotool(display, "getwindowfocus").strip() == str(window_id):
            return
        if time.monotonic() > deadline:
            raise AssertionError(f"the keyboard focus never reached window {window_id}")
        time.sleep(0.05)


def type_keys(display, window_id, *keys, timeout=20.0):
    """Real key presses into a window, once it has the keyboard focus."""
    give_focus(display, window_id, timeout)
    xdotool(display, "key", "--delay", "60", *keys)


def close_window(display_name, window_id):
    """What a window manager does for the close box: WM_DELETE_WINDOW."""
    x = display.Display(display_name)
    window = x.create_resource_object("window", int(window_id))
    event = protocol.event.ClientMessage(
        window=window, client_type=x.intern_atom("WM_PROTOCOLS"),
        data=(32, [x.intern_atom("WM_DELETE_WINDOW"), X.CurrentTime, 0, 0, 0]))
    errors = []
    window.send_event(event, event_mask=X.NoEventMask,
                      onerror=lambda error, request: errors.append(error))
    # A round trip: the request has reached the server, and any error with it.
    x.sync()
    x.close()
    if errors:
        raise RuntimeError(f"the close request to window {window_id} failed: {errors[0]}")


class Desktop:
    """The top-level windows of an X display, as a window manager sees them."""

    def __init__(self, name):
        self.name = name
        self.x = display.Display(name)
        self.root = self.x.screen().root

    def windows(self, title):
        """The shown windows with this title."""
        return [self.x.create_resource_object("window", int(window))
                for window in find_windows(self.name, title)]

    def wait_for(self, title, shown=True, timeout=20.0):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            windows = self.windows(title)
            if bool(windows) == shown:
                return windows[0] if windows else None
            time.sleep(0.05)
        raise AssertionError(f"window {title!r} {'never shown' if shown else 'still shown'}")

    def keys(self, window, *keys):
        type_keys(self.name, window.id, *keys)

    def close(self, window):
        """What a window manager does for the close box: WM_DELETE_WINDOW."""
        close_window(self.name, window.id)
