#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Cifrella 6 developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The game keeps its look on a desktop that sets its own colours and fonts:
the real program under Xvfb with the qt6ct platform theme, its dark scheme
"darker" and a large desktop font (DejaVu Sans 12 pt), and with the gtk3
platform theme and Adwaita-dark, against the plain platform. The main and
rules windows keep their sizes. The contact label of the rules window stays
readable, its pixels read from screenshots. With the pointer on the label,
the text keeps at least 3:1 contrast with the background; back on the
background, at least 4.5:1. On the plain platform, the label turns pure
blue and then black, as written.

The desktop's font changes nothing: screenshots of the main window, the
dialog and the rules window under qt6ct with DejaVu Sans 12 pt (and the
default colours) match those of the plain platform, and under gtk3 with
DejaVu Sans 12 pt those under gtk3 with its default font.

Usage: desktop_theme_test.py PATH-TO-CIFRELLA6 SHOTS-DIR
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time
from collections import Counter

from support.pixels import differing_pixels
from support.results import Checks
from support.titles import DIALOG, MAIN, RULES
from support.xsession import XServer, find_window, type_keys, until, xdotool

LABEL = (8, 576, 183, 13)  # the contact label in the rules window
ON_LABEL = (40, 582)
ON_BACKGROUND = (735, 279)  # between figure 2 and the rules text
# A large desktop font, as qt6ct writes it.
LARGE_FONT = ('general="DejaVu Sans,12,-1,5,400,0,0,0,0,0,0,0,0,0,0,1"\n'
              'fixed="DejaVu Sans Mono,12,-1,5,400,0,0,0,0,0,0,0,0,0,0,1"\n')
# At most a text caret that blinked between two screenshots.
CARET = 100


def luminance(rgb):
    def channel(v):
        v /= 255
        return v / 12.92 if v <= 0.03928 else ((v + 0.055) / 1.055) ** 2.4
    r, g, b = rgb
    return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b)


def contrast(a, b):
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


def label_colours(display, rules, path):
    """The label's background (its commonest colour) and its text colour (the
    one that stands out most from the background)."""
    env = dict(os.environ, DISPLAY=display)
    subprocess.run(["import", "-window", rules, path], env=env, check=True, timeout=30)
    x, y, w, h = LABEL
    dump = subprocess.run(["convert", path, "-crop", f"{w}x{h}+{x}+{y}", "+repage", "-depth", "8",
                           "txt:-"], capture_output=True, text=True, check=True).stdout
    pixels = []
    for line in dump.splitlines()[1:]:
        colour = line.split("(", 1)[1].split(")", 1)[0].split(",")[:3]
        pixels.append(tuple(int(float(c)) for c in colour))
    background = Counter(pixels).most_common(1)[0][0]
    text = max(pixels, key=lambda p: contrast(p, background))
    return background, text


def size(display, window_id):
    out = xdotool(display, "getwindowgeometry", window_id)
    return out.split("Geometry:")[1].split()[0]


def run(program, display, shots, name, env_extra):
    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", **env_extra)
    game = subprocess.Popen([program], env=env, stderr=subprocess.DEVNULL)
    try:
        main_window = until("the main window", lambda: find_window(display, MAIN))
        type_keys(display, main_window, "alt+r")
        rules = until("the rules window", lambda: find_window(display, RULES))
        time.sleep(0.5)
        results = {}
        for where, point in (("hover", ON_LABEL), ("after", ON_BACKGROUND)):
            xdotool(display, "mousemove", "--window", rules, *map(str, point))
            time.sleep(0.5)
            results[where] = label_colours(display, rules,
                                           os.path.join(shots, f"contact-{name}-{where}.png"))
        results["sizes"] = [size(display, main_window), size(display, rules)]
        return results
    finally:
        game.kill()
        game.wait()


def window_shots(program, display, shots, name, env_extra):
    """Screenshots of the three windows: the main window, the rules window
    (opened and left by Alt+R), the dialog."""
    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", **env_extra)
    game = subprocess.Popen([program], env=env, stderr=subprocess.DEVNULL)
    paths = []

    def shot(window, what):
        time.sleep(0.5)
        path = os.path.join(shots, f"font-{name}-{what}.png")
        subprocess.run(["import", "-window", window, path], env=env, check=True, timeout=30)
        paths.append(path)

    try:
        main_window = until("the main window", lambda: find_window(display, MAIN))
        shot(main_window, "main")
        type_keys(display, main_window, "alt+r")
        rules = until("the rules window", lambda: find_window(display, RULES))
        shot(rules, "rules")
        type_keys(display, rules, "alt+r")
        until("the rules window closed", lambda: not find_window(display, RULES))
        type_keys(display, main_window, "ctrl+p")
        shot(until("the dialog", lambda: find_window(display, DIALOG)), "dialog")
        return paths
    finally:
        game.kill()
        game.wait()


def main():
    program, shots = sys.argv[1], sys.argv[2]
    os.makedirs(shots, exist_ok=True)
    with XServer() as xvfb:
        display = xvfb.display
        config = tempfile.mkdtemp(prefix="cifrella-qt6ct-")
        check = Checks(always=True)

        try:
            os.makedirs(os.path.join(config, "qt6ct"))
            with open(os.path.join(config, "qt6ct", "qt6ct.conf"), "w") as f:
                f.write("[Appearance]\ncolor_scheme_path=/usr/share/qt6ct/colors/darker.conf\n"
                        "custom_palette=true\nstyle=Fusion\n\n[Fonts]\n" + LARGE_FONT)
            dark = run(program, display, shots, "dark",
                       {"QT_QPA_PLATFORMTHEME": "qt6ct", "XDG_CONFIG_HOME": config})
            for where, minimum in (("hover", 3.0), ("after", 4.5)):
                background, text = dark[where]
                ratio = contrast(background, text)
                check(f"dark scheme, {where}: contrast at least {minimum}:1", ratio >= minimum,
                      f"text {text} on {background}: {ratio:.1f}:1")
            gtk = run(program, display, shots, "gtk3-dark",
                      {"QT_QPA_PLATFORMTHEME": "gtk3", "GTK_THEME": "Adwaita:dark"})
            for where, minimum in (("hover", 3.0), ("after", 4.5)):
                background, text = gtk[where]
                ratio = contrast(background, text)
                check(f"GTK Adwaita-dark, {where}: contrast at least {minimum}:1", ratio >= minimum,
                      f"text {text} on {background}: {ratio:.1f}:1")
            plain = run(program, display, shots, "plain", {"QT_QPA_PLATFORMTHEME": ""})
            # The text's strongest pixel, within the rounding of its smoothing.
            def near(a, b):
                return all(abs(x - y) <= 8 for x, y in zip(a, b))
            check("plain platform, hover: pure blue", near(plain["hover"][1], (0, 0, 255)),
                  str(plain["hover"][1]))
            check("plain platform, after: black", near(plain["after"][1], (0, 0, 0)),
                  str(plain["after"][1]))
            for name, run_ in (("qt6ct", dark), ("gtk3", gtk)):
                check(f"{name}: the desktop's font changes no window's size",
                      run_["sizes"] == plain["sizes"], f"{run_['sizes']} against {plain['sizes']}")

            # The desktop's font alone: every window as without it.
            with open(os.path.join(config, "qt6ct", "qt6ct.conf"), "w") as f:
                f.write("[Appearance]\ncustom_palette=false\nstyle=Fusion\n\n[Fonts]\n" + LARGE_FONT)
            os.makedirs(os.path.join(config, "gtk-3.0"))
            with open(os.path.join(config, "gtk-3.0", "settings.ini"), "w") as f:
                f.write("[Settings]\ngtk-font-name=DejaVu Sans 12\n")
            pairs = [
                ("qt6ct, DejaVu Sans 12", {"QT_QPA_PLATFORMTHEME": "qt6ct", "XDG_CONFIG_HOME": config},
                 "plain platform", {"QT_QPA_PLATFORMTHEME": ""}),
                ("gtk3, DejaVu Sans 12", {"QT_QPA_PLATFORMTHEME": "gtk3", "XDG_CONFIG_HOME": config},
                 "gtk3, its default font", {"QT_QPA_PLATFORMTHEME": "gtk3"}),
            ]
            for name, env_extra, reference, reference_env in pairs:
                tag = name.split(",")[0]
                seen = window_shots(program, display, shots, f"{tag}-large", env_extra)
                expected = window_shots(program, display, shots, f"{tag}-reference", reference_env)
                for what, a, b in zip(("main window", "rules window", "dialog"), seen, expected):
                    changed = differing_pixels(a, b)
                    check(f"{name}: the {what} as under the {reference}", changed <= CARET,
                          f"{changed} pixels differ: {a} against {b}")
        finally:
            shutil.rmtree(config, ignore_errors=True)
    return check.status()


if __name__ == "__main__":
    sys.exit(main())
