#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Cifrella 6 developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Startup of the game against a minimal Qt Widgets window with the same
controls, in one interleaved run on an Xvfb display: the time from exec to
the main window being mapped (the X server's MapNotify, not polling), the
CPU time the program had used by then (all its threads, from the kernel's
scheduler statistics), and the resident memory one second later.

Usage: startup.py GAME MINIMAL [ROUNDS]
"""

import os
import statistics
import subprocess
import sys
import time

from Xlib import X, display

from support.xsession import XServer


def resident_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def cpu_ms(pid):
    """The CPU time all threads of a process have used, in milliseconds."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as stat:
                total += int(stat.read().split()[0])
        except (FileNotFoundError, ProcessLookupError):  # a thread that ended
            pass
    return total / 1e6


def measure(x, name, program):
    """Milliseconds from exec to the first top-level window mapped, the CPU
    milliseconds used by then, and the resident memory in MiB one second
    after."""
    root = x.screen().root
    root.change_attributes(event_mask=X.SubstructureNotifyMask)
    x.sync()
    while x.pending_events():
        x.next_event()
    started = time.monotonic()
    process = subprocess.Popen([program], env=dict(os.environ, DISPLAY=name,
                                                   QT_QPA_PLATFORM="xcb"),
                               stderr=subprocess.DEVNULL)
    while True:
        event = x.next_event()  # blocks until the X server reports
        if event.type == X.MapNotify:
            mapped = time.monotonic()
            cpu = cpu_ms(process.pid)
            break
    time.sleep(1.0)
    rss = resident_kib(process.pid) / 1024
    process.kill()
    process.wait()
    return (mapped - started) * 1000, cpu, rss


def describe(values, unit):
    return (f"median {statistics.median(values):7.1f} {unit}  "
            f"(min {min(values):.1f}, max {max(values):.1f})")


def main():
    game, minimal = sys.argv[1], sys.argv[2]
    rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 15
    with XServer() as server:
        name = server.display
        x = display.Display(name)
        results = {"game": [], "minimal": []}
        measure(x, name, minimal)  # warm the caches once
        for _ in range(rounds):
            results["game"].append(measure(x, name, game))
            results["minimal"].append(measure(x, name, minimal))

    print(f"startup on Xvfb, {rounds} interleaved rounds")
    figures = (("to mapped", "ms", "time"), ("CPU to map", "ms", "CPU"),
               ("resident", "MiB", "resident memory"))
    for label, runs in results.items():
        for i, (what, unit, _) in enumerate(figures):
            print(f"  {label:8} {what}: {describe([run[i] for run in runs], unit)}")
    ratios = []
    for i, (_, _, name) in enumerate(figures):
        ratio = (statistics.median(run[i] for run in results["game"])
                 / statistics.median(run[i] for run in results["minimal"]))
        ratios.append(f"{name} {ratio:.2f}")
    print(f"  ratio game/minimal: {', '.join(ratios)}")


if __name__ == "__main__":
    main()
