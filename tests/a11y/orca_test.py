#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Cifrella 6 developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A whole game played by ear: the real program and the real screen reader
Orca (in Italian, speech going nowhere) under Xvfb with the AT-SPI bus. Each
action is real X input; what Orca would speak is read from its debug log and
must contain the expected fragments. Meanwhile dbus-monitor records the
accessibility bus: no message may carry a digit of the masked secret or a
letter of a single position.

Run inside its own session bus: dbus-run-session -- orca_test.py PROGRAM
[FOLDER], FOLDER where a failed run leaves its logs.
"""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from support.a11ysession import A11ySession, Orca
from support.atspibus import ACCESSIBLE, PROPERTIES, ROOT, Bus
from support.results import Checks
from support.titles import DIALOG, INFO, MAIN, RULES
from support.xsession import until

def role_word(role):
    """A role's name in Italian as the AT-SPI library gives it to Orca 48
    (Orca 43 has the same words of its own). The Italian translation of
    at-spi2-core 2.56 lacks the newer name of a push button, "button"."""
    import gettext
    import gi
    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi
    italian = gettext.translation("at-spi2-core", languages=["it"], fallback=True)
    return italian.gettext(Atspi.role_get_name(getattr(Atspi.Role, role)))


BUTTON = role_word("PUSH_BUTTON")
# The letters of a judged guess, as the game announces them.
RESULT = re.compile(r"\b[BSX] [BSX] [BSX] [BSX]\b")

# What a player does, in which window, and fragments of what Orca must say.
# The piloted secret is 3 1 4 0.
PLAY = [
    ("start", MAIN, [], [MAIN]),
    ("Ctrl+P opens the dialog with its prompt", MAIN, ["ctrl+p"],
     ["Combinazione dialogo Inserire combinazione (0 - 5)", "Cifra segreta 1"]),
    ("a digit moves on", DIALOG, ["5"], ["Cifra segreta 2 testo"]),
    ("Shift+Tab back to a box holding a digit", DIALOG, ["shift+Tab"], ["Cifra segreta 1 testo"]),
    ("the secret typed", DIALOG, ["3", "1", "4", "0"], [f"Ok {BUTTON}"]),
    ("Alt+O hands it over", DIALOG, ["alt+o"], ["Cifra 1 del tentativo testo"]),
    ("a guess typed", MAIN, ["0", "1", "2", "3"], [f"Conferma combinazione {BUTTON}"]),
    ("Enter judges it", MAIN, ["Return"], ["Cifra 1 del tentativo testo", "B S S X"]),
    ("a refused guess", MAIN, ["1", "1", "2", "3", "Return"],
     ["allerta Cifrella info", "La combinazione non è completa o contiene numeri uguali"]),
    # Without a window manager nothing gives the main window the keyboard
    # back: the next step does, and Orca presents the window and its focus
    # (a key pressed before that may be heard without the focus it moved).
    # Orca 48 in GNOME's Wayland session names a few keys by their X
    # names (Control_L, Return) instead of its Italian words.
    ("the message closed", INFO, ["Return"], [re.compile(r"\binvio\b|\bReturn\b")]),
    ("the main window has the keyboard again", MAIN, [],
     [MAIN, f"Conferma combinazione {BUTTON}"]),
    ("Tab into a box holding a digit", MAIN, ["Tab"], ["Cifra 1 del tentativo testo"]),
    ("a second judged guess", MAIN, ["1", "0", "4", "3", "Return"], ["B S S S"]),
    ("the winning guess", MAIN, ["3", "1", "4", "0", "Return"],
     ["B B B B. Hai indovinato con 3 tentativi. ESATTO!!!"]),
    ("Alt+R reads the rules", MAIN, ["alt+r"],
     [f"{RULES} dialogo Lo scopo del gioco è quello di indovinare",
      "BUON DIVERTIMENTO CON CIFRELLA !!!", f"Ritorno al gioco {BUTTON}"]),
    ("Alt+R returns to the game", RULES, ["alt+r"], [MAIN]),
    ("Ctrl+S starts a random game", MAIN, ["ctrl+s"], ["Cifra 1 del tentativo testo"]),
    ("a guess in the random game", MAIN, ["0", "1", "2", "3", "Return"], [RESULT]),
    ("another one", MAIN, ["4", "5", "0", "1", "Return"], [RESULT]),
]
# Where the secret is on screen: from the win to the next new game.
REVEALED_FROM, MASKED_FROM = "the winning guess", "Ctrl+S starts a random game"


def secret_box_paths(bus_address):
    """The object paths of the main window's four secret boxes."""
    bus = Bus(bus_address)
    names = bus.call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                     "ListNames")[0]
    for name in (n for n in names if n.startswith(":")):
        reply = bus.call(name, ROOT, PROPERTIES, "Get", "ss", (ACCESSIBLE, "Name"))
        if reply != ("Cifrella6",):
            continue
        def children(path):
            reply = bus.call(name, path, ACCESSIBLE, "GetChildren")
            return [p for n, p in reply[0] if n == name] if isinstance(reply, tuple) else []

        def label(path):
            reply = bus.call(name, path, PROPERTIES, "Get", "ss", (ACCESSIBLE, "Name"))
            return reply[0] if isinstance(reply, tuple) else None

        found = {}
        for frame in (p for p in children(ROOT) if label(p) == MAIN):
            todo = [frame]
            while todo:
                path = todo.pop()
                if re.fullmatch(r"Cifra segreta [1-4]", label(path) or ""):
                    found[label(path)] = path
                todo += children(path)
        return set(found.values())
    return set()


def bus_messages(monitor_log):
    """Each message dbus-monitor logged: its first line, all of it, and its
    strings."""
    with open(monitor_log, encoding="utf-8", errors="replace") as f:
        blocks = re.split(r"\n(?=\S)", f.read())
    for block in blocks:
        yield block.split("\n", 1)[0], block, re.findall(r'string "((?:[^"\\]|\\.)*)"', block)


def leaks(monitor_log, secret_paths):
    """Messages on the bus that carry a digit of the masked secret, or one
    position's letter."""
    found, masked, calls = [], True, {}
    for head, block, strings in bus_messages(monitor_log):
        if "member=Phase" in head:
            masked = "masked" in strings
            continue
        # A won game shows its secret: the random game may be won by
        # chance (one of its two guesses its secret, one run in 180). The
        # program's own report of the win ends the masked phase; an answer
        # to a question about an old win does not.
        if head.startswith("signal") and any("Hai indovinato" in s for s in strings):
            masked = False
        path = re.search(r"path=([^;\s]+)", head)
        serial = re.search(r"\bserial=(\d+)", head)
        if head.startswith("method call") and path and serial:
            calls[serial.group(1)] = path.group(1)
        replied = re.search(r"reply_serial=(\d+)", head)
        about = path.group(1) if path else calls.get(replied.group(1)) if replied else None
        # Masking removes what was on screen: the removal is no leak.
        removal = "member=TextChanged" in head and strings[:1] == ["delete"]
        if masked and about in secret_paths and not removal and \
                any(re.fullmatch(r"[0-5]", s) for s in strings):
            found.append(block)
        if "member=TextChanged" in head and any(s in ("B", "S", "X") for s in strings):
            found.append(block)
    return found


def text_before_focus(monitor_log):
    """Reports of a control's text or caret sent after the previous focus
    report and before its own: a screen reader that reads one of them late
    takes it as the focus already there, and says nothing when the focus
    report comes."""
    found, since = [], {}
    for head, block, strings in bus_messages(monitor_log):
        path = re.search(r"path=([^;\s]+)", head)
        if not path or "interface=org.a11y.atspi.Event.Object" not in head:
            continue
        if "member=StateChanged" in head and strings[:1] == ["focused"]:
            if re.findall(r"int32 (-?\d+)", block)[:1] == ["1"]:
                found += since.get(path.group(1), [])
                since = {}
        elif re.search(r"member=Text(CaretMoved|SelectionChanged|Changed)\b", head):
            since.setdefault(path.group(1), []).append(block)
    return found


def processes_named(name):
    """The pids of the processes whose name (as pgrep -x sees it) is name."""
    found = []
    for entry in os.listdir("/proc"):
        try:
            with open(f"/proc/{entry}/comm") as comm:
                if comm.read().strip() == name:
                    found.append(int(entry))
        except (OSError, ValueError):
            pass
    return found


def main(desktop=None):
    """desktop: a desktop (support.gnome.GnomeShell) the game is played in,
    instead of a bare X server: its own keyboard types, and it gives the
    windows the keyboard."""
    signal.alarm(280)
    program = sys.argv[1]
    work = tempfile.mkdtemp(prefix="cifrella-orca-")
    # Another user's screen reader, as a blind developer running the suite
    # has one: a process named orca outside the test's session. The test's
    # Orca must neither end it nor be taken for it.
    os.symlink("/bin/sleep", os.path.join(work, "orca"))
    stand_in = subprocess.Popen([os.path.join(work, "orca"), "300"], start_new_session=True)
    session = A11ySession(desktop=desktop)
    check = Checks(below=True)

    def phase(name):
        subprocess.run(["dbus-send", f"--bus={session.bus_address}", "/cifrella/test",
                        "org.cifrella.Test.Phase", f"string:{name}"], check=True, timeout=10)

    try:
        monitor_log = os.path.join(work, "bus.log")
        with open(monitor_log, "w") as out:
            session.background(["dbus-monitor", "--address", session.bus_address], stdout=out,
                               stderr=subprocess.DEVNULL)
        orca = Orca(session, os.path.join(work, "orca.log"))
        check("the test's Orca does not go by the name orca",
              orca.process.pid not in processes_named("orca"))
        game_errors = os.path.join(work, "stderr.log")
        with open(game_errors, "w") as errors:
            game = session.start(program, stderr=errors)
        if desktop:
            # The desktop gives the new window the keyboard once it has
            # placed it; keys before that go elsewhere.
            until("the main window with the keyboard, as the desktop has it", lambda: (
                desktop.windows(game.pid).get(MAIN) or {}).get("focus"), timeout=20)
            client = "Wayland" if desktop.windows(game.pid)[MAIN]["wayland"] else "X"
            print(f"the program is the desktop's {client} client")
        else:
            until("the main window", lambda: session.window(MAIN))
        secret_paths = until("the secret boxes on the bus",
                             lambda: secret_box_paths(session.bus_address))
        phase("masked")

        heard_before = 0
        for what, title, keys, expected in PLAY:
            if what == REVEALED_FROM:
                revealed_at = len(orca.spoken())
            if what == MASKED_FROM:
                masked_at = len(orca.spoken())
            if what == "another one" and any("Hai indovinato" in s
                                             for s in orca.spoken()[masked_at:]):
                print(f"NOTE the random game was won by its first guess: '{what}' is left out")
                continue
            # Each step starts once Orca has handled what came before.
            until("Orca to handle what came before", orca.idle, timeout=10, step=0.1)
            # What Orca says at the start counts from its own start: a
            # window manager gives the new window the keyboard at once. A
            # step without keys waits for what the step before it caused,
            # which a window manager may have had Orca say already.
            step_start = len(orca.spoken()) if what != "start" else 0
            heard_before = step_start if keys else min(step_start, heard_before)
            if desktop:
                # The desktop gives the keyboard, as it does a player's.
                until(f"window {title!r} with the keyboard, as the desktop has it", lambda: (
                    desktop.windows(game.pid).get(title) or {}).get("focus"), timeout=10)
            else:
                window = until(f"window {title!r}", lambda: session.window(title))
                focus = subprocess.run(["xdotool", "getwindowfocus"], env=session.env,
                                       capture_output=True, text=True, timeout=10).stdout.strip()
                if focus != window:
                    subprocess.run(["xdotool", "windowfocus", "--sync", window], env=session.env,
                                   timeout=10)
                    time.sleep(0.5)  # the window's activation reaches Orca first
            if what == MASKED_FROM:
                phase("masked")
            if what == REVEALED_FROM:
                phase("revealed")
            if keys and desktop:
                desktop.keys(*keys, delay=0.12)
            elif keys:
                subprocess.run(["xdotool", "key", "--delay", "120", *keys], env=session.env,
                               check=True, timeout=30)

            def heard():
                said = " | ".join(orca.spoken()[heard_before:])
                return said if all(e.search(said) if isinstance(e, re.Pattern) else e in said
                                   for e in expected) else None
            try:
                until(f"Orca after {what}", heard, timeout=10)
                check(what, True)
            except AssertionError:
                check(what, False, "Orca said: " + " | ".join(orca.spoken()[heard_before:]))
            if game.poll() is not None:
                raise AssertionError(f"the program ended with status {game.returncode}")

        # The piloted game's win; a guess of the random game after it may
        # win too, by chance (one run in some 180).
        wins = [s for s in orca.spoken()[revealed_at:masked_at] if "Hai indovinato" in s]
        check("the win is announced once", len(wins) == 1, str(wins))
        time.sleep(0.5)
        found = leaks(monitor_log, secret_paths)
        check("no message on the accessibility bus carries a masked digit or a position's "
              "letter", not found, "\n".join(found[:3]))
        early = text_before_focus(monitor_log)
        check("a box the focus arrives at reports the focus before its text", not early,
              "\n".join(early[:3]))
        with open(game_errors, encoding="utf-8", errors="replace") as f:
            complaints = [line for line in f if "accessib" in line.lower() or
                          "text interface" in line or "text event" in line or
                          "Fix my children" in line]
        check("Qt's accessibility has nothing to complain of", not complaints,
              "".join(complaints[:3]))
        print("Orca said:\n  " + "\n  ".join(orca.spoken()))
    except AssertionError as error:
        check(f"the session ran to its end: {error}", False)
    finally:
        session.close()
    check("another Orca outlives the test", stand_in.poll() is None)
    stand_in.kill()
    stand_in.wait()
    # A failed run leaves what Orca logged and what crossed the bus, to
    # be read after (a rare failure on a busy machine is not run again).
    if check.failed and len(sys.argv) > 2:
        kept = os.path.join(sys.argv[2], os.path.basename(work))
        shutil.copytree(work, kept, ignore=shutil.ignore_patterns("orca"), dirs_exist_ok=True)
        print(f"the run's logs are kept in {kept}")
    shutil.rmtree(work, ignore_errors=True)

    return check.status()


if __name__ == "__main__":
    sys.exit(main())
