#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Cifrella 6 developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes the screenshots in docs/ of the real windows under Xvfb, with a window
# manager drawing their frames: the main window at start-up, the
# secret-entry dialog and the rules window.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh xvfb xauth xdotool imagemagick openbox x11-utils
cmake --preset release >/dev/null
cmake --build --preset release >/dev/null

display=:77
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp &
xvfb=$!
game=
trap 'kill $game $xvfb 2>/dev/null || true' EXIT
export DISPLAY=$display
sleep 1
openbox &
sleep 1

# Saves the frame of the window whose title is $1 as docs/$2.
shoot() {
    local id
    id=$(xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1)
    sleep 0.5
    eval "$(xdotool getwindowgeometry --shell "$id")"
    # The frame: the window manager's decorations around the client window.
    local frame
    frame=$(xwininfo -id "$id" -children | awk '/Parent window id/ {print $4}')
    import -window "$frame" "docs/$2"
    echo "docs/$2"
}

build/release/app/cifrella6 &
game=$!
shoot 'Cifrella 6  _by Zorlino' main-window.png

# A piloted game: the dialog, then the secret 3 1 4 0 and a win.
xdotool key ctrl+p
shoot 'Combinazione' secret-entry.png
xdotool type --delay 50 3140
xdotool key Return
sleep 0.5
xdotool type --delay 50 0123
xdotool key Return
sleep 0.3
xdotool type --delay 50 3140
xdotool key Return
shoot 'Cifrella 6  _by Zorlino' main-window-won.png

xdotool key alt+r
shoot 'Cifrella 6 _Guida' rules.png
