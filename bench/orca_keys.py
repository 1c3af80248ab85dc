#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Cifrella 6 developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What the bus guard costs a blind player: a fixed key script played with
the screen reader Orca listening, on the game through the guard and on the
same game with Qt's bridge alone, one session after the other, twice.

The script: a piloted secret (5 4 3 2), then rounds of 0 1 2 3 Enter. For
each key, the time from the key sent to Orca's speech of what it caused
(the next box's name, or the result), from Orca's own log; and the game's
CPU time per key.

Run inside its own session bus:
dbus-run-session -- orca_keys.py GAME UNGUARDED [ROUNDS]
"""

import datetime
import os
import statistics
import subprocess
import sys
import tempfile
import time

from support.a11ysession import A11ySession, Orca
from support.titles import DIALOG, MAIN
from support.xsession import type_keys, until

# Each key of a round, and what Orca says once the game has answered it.
ROUND = [("0", "Cifra 2 del tentativo"), ("1", "Cifra 3 del tentativo"),
         ("2", "Cifra 4 del tentativo"), ("3", "Conferma combinazione"),
         ("Return", " X")]


def speech_times(orca):
    """(wall-clock time, utterance) of everything Orca said."""
    said = []
    today = datetime.date.today()
    for line in orca.text().splitlines():
        if "SPEECH OUTPUT: '" not in line:
            continue
        stamp = line.split(" - ", 1)[0]
        try:
            clock = datetime.datetime.strptime(stamp, "%H:%M:%S.%f").time()
        except ValueError:
            continue
        said.append((datetime.datetime.combine(today, clock).timestamp(), line))
    return said


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def play(program, rounds):
    """Key-to-speech times (ms) for box names and for results, CPU ms per key."""
    work = tempfile.mkdtemp(prefix="cifrella-orca-keys-")
    session = A11ySession()
    session.folders.append(work)
    try:
        game = session.start(program, stderr=subprocess.DEVNULL)
        main_window = until("the main window", lambda: session.window(MAIN))
        orca = Orca(session, os.path.join(work, "orca.log"))
        type_keys(session.display, main_window, "ctrl+p")
        dialog = until("the dialog", lambda: session.window(DIALOG))
        type_keys(session.display, dialog, "5", "4", "3", "2", "alt+o")
        until("the dialog to hide", lambda: not session.window(DIALOG))
        subprocess.run(["xdotool", "windowfocus", "--sync", main_window], env=session.env,
                       check=True)
        time.sleep(1.0)
        names, results = [], []
        cpu = cpu_seconds(game.pid)
        for _ in range(rounds):
            for key, answer in ROUND:
                heard = len(speech_times(orca))
                sent = time.time()
                subprocess.run(["xdotool", "key", key], env=session.env, check=True)
                spoken = until(f"Orca after {key}", lambda: next(
                    (t for t, line in speech_times(orca)[heard:] if answer in line), None),
                    timeout=10, step=0.002)
                (results if key == "Return" else names).append((spoken - sent) * 1000)
        cpu = (cpu_seconds(game.pid) - cpu) * 1000 / (rounds * len(ROUND))
        return names, results, cpu
    finally:
        session.close()


def main():
    game, unguarded = sys.argv[1], sys.argv[2]
    rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 10
    figures = {"guard": ([], [], []), "bridge alone": ([], [], [])}
    for _ in range(2):
        for label, program in (("bridge alone", unguarded), ("guard", game)):
            names, results, cpu = play(program, rounds)
            figures[label][0].extend(names)
            figures[label][1].extend(results)
            figures[label][2].append(cpu)
    print(f"Orca listening, {2 * rounds} rounds of 0 1 2 3 Enter per build (medians)")
    print(f"  {'':14} {'next box (ms)':>14} {'result (ms)':>12} {'CPU/key (ms)':>13}")
    row = {}
    for label, (names, results, cpu) in figures.items():
        row[label] = (statistics.median(names), statistics.median(results),
                      statistics.mean(cpu))
        print(f"  {label:14} {row[label][0]:14.1f} {row[label][1]:12.1f} {row[label][2]:13.2f}")
    ratios = [g / a for g, a in zip(row["guard"], row["bridge alone"])]
    print(f"  {'ratio':14} {ratios[0]:14.2f} {ratios[1]:12.2f} {ratios[2]:13.2f}")


if __name__ == "__main__":
    main()
