#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Cifrella 6 developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Retakes every picture in docs/ of the real program, each on a private X
# server (scripts/screenshots.py says which): window managers, platform
# themes, scales and weston.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh xvfb xauth xdotool imagemagick x11-utils x11-xserver-utils python3 \
    python3-xlib dbus-daemon openbox xfwm4 qt6ct qt6-gtk-platformtheme fonts-dejavu-core \
    weston qt6-wayland xwayland
cmake --preset release >/dev/null
cmake --build --preset release >/dev/null
PYTHONPATH=tests /usr/bin/python3 scripts/screenshots.py "$PWD/build/release/app/cifrella6" docs
