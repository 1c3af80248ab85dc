# SPDX-FileCopyrightText: 2026 Cifrella 6 developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""A private desktop session with the accessibility bus, for the tests of
what assistive technology gets from the real program: Xvfb, the AT-SPI bus
launcher and registry, and the program started on them.

Run the test inside its own session bus (dbus-run-session)."""

import os
import re
import shutil
import subprocess
import tempfile

from support.xsession import XServer, find_window, stop, until


class A11ySession:
    """Xvfb and the accessibility bus; start() runs the program on them.
    desktop, a desktop already running (a support.gnome.GnomeShell), stands
    in for the bare Xvfb: the program is then started as that desktop's
    menu starts it, on its X server or Wayland compositor as Qt chooses,
    and on the test's own session bus with the accessibility bus."""

    def __init__(self, size="1280x1024x24", bus_on_display=True, desktop=None):
        self.xvfb = XServer(size) if desktop is None else None
        if desktop is None:
            self.display = self.xvfb.display
            self.env = dict(os.environ, DISPLAY=self.display, QT_QPA_PLATFORM="xcb")
        else:
            self.display = desktop.env.get("DISPLAY")
            self.env = {name: value for name, value in os.environ.items()
                        if name not in ("QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY")}
            self.env.update({name: desktop.env[name] for name in (
                "DISPLAY", "XAUTHORITY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR",
                "XDG_CURRENT_DESKTOP", "XDG_SESSION_DESKTOP", "XDG_SESSION_TYPE",
                "DESKTOP_SESSION", "GDMSESSION") if name in desktop.env})
        self.env.update(QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        self.processes = []
        self.folders = []  # temporary folders of helpers, removed by close()
        # The bus launcher starts a bus daemon that would outlive it: a
        # process group of its own, ended as a whole. On the display, it
        # writes the bus's address on the root window, where Qt finds it.
        launcher_env = self.env if bus_on_display else \
            {k: v for k, v in self.env.items() if k != "DISPLAY"}
        self.background(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                        env=launcher_env)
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
        """The program's shown window with this title, or None."""
        return find_window(self.display, title, self.program.pid if self.program else None)

    def close(self):
        if self.program and self.program.poll() is None:
            self.program.kill()
            self.program.wait()
        # A helper that outlives SIGTERM (once, after a whole passing Orca
        # run, the cleanup waited until CTest's timeout) gets SIGKILL.
        for process in reversed(self.processes):
            stop(process)
        for folder in self.folders:
            shutil.rmtree(folder, ignore_errors=True)
        if self.xvfb:
            self.xvfb.close()


# The test's own Orca: /usr/bin/orca's main() with its single-instance rule
# taken out. It neither takes the process name "orca", which another Orca
# looks for to replace it, nor looks for other Orcas to end (--replace) or
# to give way to: a screen reader the developer runs is left alone. Orca
# writes its debug log through a buffer; read as it goes, the log must be
# written line by line.
OWN_ORCA = """
import builtins, runpy, sys
plain_open = builtins.open
def line_buffered(file, mode="r", buffering=-1, *args, **options):
    if "w" in mode and "b" not in mode and buffering == -1:
        buffering = 1
    return plain_open(file, mode, buffering, *args, **options)
builtins.open = line_buffered
sys.argv = ["orca"] + sys.argv[1:]
launcher = runpy.run_path("/usr/bin/orca", run_name="orca_launcher")["main"].__globals__
launcher["setProcessName"] = lambda name: None
launcher["otherOrcas"] = lambda: []
# Speech on, but no speech server: Orca logs all it would say (Orca 48 logs
# its messages, announcements among them, only while speech is on) and
# starts no speech daemon.
import orca.settings
orca.settings.speechFactoryModules = []
orca.settings.speechServerFactory = "none"
sys.exit(launcher["main"]())
"""
# What Orca 43 and Orca 48 log when they start listening to events.
ORCA_READY = re.compile(r"ORCA: Starting (registry|Atspi main event loop)")


def italian_messages_locale():
    """Orca 48 takes its role words from the AT-SPI library, which needs an
    Italian locale; Orca 43 has its own, read with LANGUAGE alone."""
    out = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.split()
    return next((name for name in out if name.lower().replace("-", "") in
                 ("it_it.utf8",)), "C.UTF-8")


class Orca:
    """The screen reader Orca, in Italian, without a voice or braille,
    telling in its debug log what it would speak."""

    def __init__(self, session, log):
        self.log = log
        home = tempfile.mkdtemp(prefix="orca-home-")
        session.folders.append(home)
        env = dict(session.env, HOME=home, XDG_CONFIG_HOME=f"{home}/.config",
                   XDG_DATA_HOME=f"{home}/.local/share", XDG_CACHE_HOME=f"{home}/.cache",
                   LANGUAGE="it", LC_MESSAGES=italian_messages_locale())
        self.process = session.background(
            ["/usr/bin/python3", "-c", OWN_ORCA, "--disable", "braille", "--debug-file", log], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        until("Orca to start", lambda: ORCA_READY.search(self.text()), timeout=60)

    def text(self):
        try:
            with open(self.log, encoding="utf-8", errors="replace") as f:
                return f.read()
        except FileNotFoundError:
            return ""

    def idle(self):
        """Whether Orca has handled every event it queued: its log has a
        dequeue for each, and the last one handled to its end. Under load
        Orca falls behind, and it handles focus events before older text
        events: an old caret event of a box that has the focus again takes
        that focus silently."""
        text = self.text()
        queued = text.count("EVENT MANAGER: Queueing ")
        last = text.rfind("EVENT MANAGER: Dequeued ")
        handled = text.count("EVENT MANAGER: Dequeued ") + text.count("EVENT MANAGER: Pruning ")
        return handled >= queued and (last < 0 or "\n^^^^^ " in text[last:])

    def spoken(self):
        """What Orca said, in order: each logged utterance without the
        voice that follows it ({'established': False}, a dict, or None)."""
        said = []
        for line in self.text().splitlines():
            at = line.find("SPEECH OUTPUT: '")
            if at < 0:
                continue
            utterance = line[at + len("SPEECH OUTPUT: '"):].rstrip()
            if utterance.endswith("}") and "{" in utterance:
                utterance = utterance[:utterance.rindex("{")].rstrip()
            elif utterance.endswith(" None"):
                utterance = utterance[:-len(" None")]
            said.append(utterance[:-1] if utterance.endswith("'") else utterance)
        return said
