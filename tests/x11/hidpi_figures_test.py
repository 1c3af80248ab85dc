#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Cifrella 6 developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The rules window's figures on HiDPI screens: rendered by the real code
under Xvfb at scale 1, at QT_SCALE_FACTOR 1.25, 1.5 and 2, at
QT_SCREEN_SCALE_FACTORS 1.5, with Xft.dpi 144 and 192 (what a desktop
sets for 150 % and 200 %), and on Wayland (weston) at output scale 2. Each keeps its logical size (341x261, 340x261,
341x261), has as many pixels as the pixel ratio asks (sharp, not scaled
up), and, scaled down, looks like its rendering at scale 1.

Usage: hidpi_figures_test.py FIGURE-DUMP SHOTS-DIR
"""

import os
import shutil
import subprocess
import sys
import tempfile

from support.pixels import difference
from support.results import Checks
from support.weston import Weston
from support.xsession import XServer

SIZES = ["341x261", "340x261", "341x261"]
CONDITIONS = [
    ("scale 1.25", {"QT_SCALE_FACTOR": "1.25"}, None, 1.25),
    ("scale 1.5", {"QT_SCALE_FACTOR": "1.5"}, None, 1.5),
    ("scale 2", {"QT_SCALE_FACTOR": "2"}, None, 2.0),
    ("screen scale 1.5", {"QT_SCREEN_SCALE_FACTORS": "1.5"}, None, 1.5),
    ("Xft.dpi 144", {}, 144, 1.5),
    ("Xft.dpi 192", {}, 192, 2.0),
]
# Root-mean-square difference, 0 to 1, allowed between a figure scaled down
# and its rendering at scale 1: text is drawn anew at each size (measured
# 0.07 to 0.12; a figure cut off as before measured 0.19 to 0.26).
TOLERANCE = 0.15


def render(dump, env, out):
    os.makedirs(out, exist_ok=True)
    printed = subprocess.run([dump, out], env=env, capture_output=True, text=True, timeout=60,
                             check=True).stdout.split("\n")
    return {line.split()[0]: line.split()[1:] for line in printed if line}


def on_x11(display, env_extra, dpi):
    """The environment of a program on the X server, with Xft.dpi set."""
    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", **env_extra)
    subprocess.run(["xrdb", "-remove"], env=env, check=True)
    if dpi:
        subprocess.run(["xrdb", "-merge"], input=f"Xft.dpi: {dpi}\n", text=True, env=env,
                       check=True)
    return env


def main():
    dump, shots = sys.argv[1], sys.argv[2]
    shutil.rmtree(shots, ignore_errors=True)
    with XServer() as xvfb:
        display = xvfb.display
        check = Checks(always=True)

        def judge(name, ratio, out, printed):
            for i in range(1, 4):
                figure = f"figure{i}"
                size, printed_ratio = printed[figure]
                width, height = (int(v) for v in SIZES[i - 1].split("x"))
                logical = [float(v) for v in size.split("x")]
                # Whole device pixels: within one logical pixel of the size.
                check(f"{name}: {figure} keeps its size {SIZES[i - 1]} at ratio {ratio}",
                      abs(logical[0] - width) < 1 and abs(logical[1] - height) < 1
                      and abs(float(printed_ratio) - ratio) < 0.01,
                      f"{size} at {printed_ratio}")
                path = os.path.join(out, f"{figure}.png")
                pixels = subprocess.run(["identify", "-format", "%wx%h", path],
                                        capture_output=True, text=True).stdout
                expected = f"{int(width * ratio + 0.5)}x{int(height * ratio + 0.5)}"
                check(f"{name}: {figure} has {expected} pixels", pixels == expected, pixels)
                small = os.path.join(out, f"{figure}-scaled-down.png")
                subprocess.run(["convert", path, "-resize", f"{SIZES[i - 1]}!", small], check=True)
                rmse = difference(small, os.path.join(base, f"{figure}.png"))
                check(f"{name}: {figure} looks like its rendering at scale 1",
                      rmse <= TOLERANCE, f"difference {rmse:.3f}")

        base = os.path.join(shots, "scale-1")
        runtime = tempfile.mkdtemp(prefix="cifrella-wl-")
        os.chmod(runtime, 0o700)
        try:
            render(dump, on_x11(display, {}, None), base)
            for name, env_extra, dpi, ratio in CONDITIONS:
                out = os.path.join(shots, name.replace(" ", "-"))
                judge(name, ratio, out, render(dump, on_x11(display, env_extra, dpi), out))
            # A Wayland output at scale 2 (weston's X11 backend on the same
            # server).
            weston = Weston(display, runtime, xwayland=False, scale=2)
            try:
                out = os.path.join(shots, "wayland-scale-2")
                judge("Wayland output scale 2", 2.0, out,
                      render(dump, weston.client_env(QT_QPA_PLATFORM="wayland"), out))
            finally:
                weston.close()
        finally:
            shutil.rmtree(runtime, ignore_errors=True)
    return check.status()


if __name__ == "__main__":
    sys.exit(main())
