# SPDX-FileCopyrightText: 2026 Cifrella 6 developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""A private desktop session with the accessibility bus, for the tests of
what assistive technology gets from the real program: Xvfb, the AT-SPI bus
launcher and registry, and the program started on them.

Run the test inside its own session bus (dbus-run-session)."""

import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "x11"))
from xsession import close_window, start_xvfb, stop, type_keys, until  # noqa: E402,F401

MAIN = "Cifrella 6  _by Zorlino"
DIALOG = "Combinazione"
RULES = "Cifrella 6 _Guida"
INFO = "Cifrella info"


class A11ySession:
    """Xvfb and the accessibility bus; start() runs the program on them."""

    def __init__(self, size="1280x1024x24"):
        self.xvfb, self.display = start_xvfb(size)
        self.env = dict(os.environ, DISPLAY=self.display, QT_QPA_PLATFORM="xcb",
                        QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        self.processes = []
        # The bus launcher starts a bus daemon that would outlive it: a
        # process group of its own, ended as a whole.
        self.background(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
        self.bus_address = until("the accessibility bus", self._bus_address)
        # The registry of applications starts on the first question.
        subprocess.run(["dbus-send", f"--bus={self.bus_address}", "--print-reply",
                        "--dest=org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root",
                        "org.freedesktop.DBus.Properties.Get",
                        "string:org.a11y.atspi.Accessible", "string:ChildCount"],
                       capture_output=True, timeout=20)
        self.program = None

    def _bus_address(self):
        out = subprocess.run(["dbus-send", "--session", "--print-reply=literal",
                              "--dest=org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
                             capture_output=True, text=True, timeout=10)
        return out.stdout.strip() if out.returncode == 0 else None

    def background(self, command, **options):
        process = subprocess.Popen(command, env=options.pop("env", self.env),
                                   start_new_session=True, **options)
        self.processes.append(process)
        return process

    def start(self, program, **options):
        self.program = subprocess.Popen([program], env=self.env, **options)
        return self.program

    def window(self, title):
        out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"],
                             env=self.env, capture_output=True, text=True, timeout=10).stdout.split()
        return out[0] if out else None

    def close(self):
        if self.program and self.program.poll() is None:
            self.program.kill()
            self.program.wait()
        # A helper that outlives SIGTERM (once, after a whole passing Orca
        # run, the cleanup waited until CTest's timeout) gets SIGKILL.
        for process in reversed(self.processes):
            stop(process)
        self.xvfb.terminate()
        self.xvfb.wait()
