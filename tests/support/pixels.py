# SPDX-FileCopyrightText: 2026 Cifrella 6 developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""How two screenshots differ, as ImageMagick's compare measures it."""

import subprocess


def differing_pixels(a, b, fuzz=0):
    """How many pixels differ between two pictures of one size; with fuzz
    (a percentage), by more than that much of the colour range."""
    out = subprocess.run(["compare", "-metric", "AE", "-fuzz", f"{fuzz}%", a, b, "null:"],
                         capture_output=True, text=True, timeout=30)
    return int(float(out.stderr.split()[0]))


def difference(a, b):
    """The root mean square difference of two pictures of one size, from 0
    (the same) to 1."""
    out = subprocess.run(["compare", "-metric", "RMSE", a, b, "null:"], capture_output=True,
                         text=True, timeout=30)
    return float(out.stderr.split("(")[1].split(")")[0])


def painted(path):
    """Whether the middle of a picture holds more than one colour (a window
    whose contents are drawn, not a blank buffer)."""
    out = subprocess.run(["convert", path, "-gravity", "center", "-crop", "50%x50%+0+0",
                          "-format", "%k", "info:"], capture_output=True, text=True, timeout=30)
    return int(out.stdout.strip() or 0) > 1
