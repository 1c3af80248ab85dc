#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Cifrella 6 developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Startup of the game against a minimal Qt Widgets window with the same
controls, in one interleaved run on an Xvfb display: the time from exec to
the main window being mapped (the X server's MapNotify, not polling), the
CPU time the program had used by then (all its threads, from the kernel's
scheduler statistics), and the resident memory one second later. Then the
same on weston, natively on Wayland: there the window is up when the
program attaches its first buffer to a surface, as the Wayland library's
protocol log (WAYLAND_DEBUG, on in both programs alike) tells.

Usage: startup.py GAME MINIMAL [ROUNDS]
"""

import os
import re
import statistics
import subprocess
import sys
import tempfile
import threading
import time

from Xlib import X, display

from support.weston import Weston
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


def measure_wayland(weston, program):
    """The same figures for a native Wayland client of weston."""
    started = time.monotonic()
    process = subprocess.Popen([program], env=weston.client_env(QT_QPA_PLATFORM="wayland",
                                                                 WAYLAND_DEBUG="client"),
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    mapped = cpu = None
    for line in process.stderr:
        if re.search(r"-> wl_surface@\d+\.attach\(wl_buffer@", line):
            mapped = time.monotonic()
            cpu = cpu_ms(process.pid)
            break
    # The log goes on: read to its end, or the program dies of a broken pipe.
    drain = threading.Thread(target=lambda: process.stderr.read())
    drain.start()
    time.sleep(1.0)
    rss = resident_kib(process.pid) / 1024
    process.kill()
    process.wait()
    drain.join()
    if mapped is None:
        raise RuntimeError(f"{program} attached no buffer on weston")
    return (mapped - started) * 1000, cpu, rss


def describe(values, unit):
    return (f"median {statistics.median(values):7.1f} {unit}  "
            f"(min {min(values):.1f}, max {max(values):.1f})")


def report(where, rounds, results):
    print(f"startup on {where}, {rounds} interleaved rounds")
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


def interleaved(rounds, game, minimal, run):
    results = {"game": [], "minimal": []}
    run(minimal)  # warm the caches once
    for _ in range(rounds):
        results["game"].append(run(game))
        results["minimal"].append(run(minimal))
    return results


def main():
    game, minimal = sys.argv[1], sys.argv[2]
    rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 15
    with XServer() as server:
        x = display.Display(server.display)
        results = interleaved(rounds, game, minimal, lambda p: measure(x, server.display, p))
    report("Xvfb", rounds, results)
    sys.stdout.flush()
    with XServer() as server, tempfile.TemporaryDirectory() as runtime:
        os.chmod(runtime, 0o700)
        weston = Weston(server.display, runtime, xwayland=False)
        try:
            results = interleaved(rounds, game, minimal, lambda p: measure_wayland(weston, p))
        finally:
            weston.close()
    report("weston (native Wayland)", rounds, results)


if __name__ == "__main__":
    main()
