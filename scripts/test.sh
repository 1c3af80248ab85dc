#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Cifrella 6 developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Cifrella 6 with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs every test through CTest, on this machine and then in a clean Debian
# 13; arguments go to ctest.
#   --here [ctest arguments]            on this machine only
#   --debian RELEASE [ctest arguments]  in a clean chroot of that release only
set -euo pipefail
cd "$(dirname "$0")/.."
case "${1:-}" in
--debian)
    exec bash scripts/debian.sh "${2:?--debian needs a release, such as trixie}" "${@:3}"
    ;;
--here)
    shift
    ;;
*)
    bash scripts/test.sh --here "$@"
    exec bash scripts/debian.sh trixie "$@"
    ;;
esac
# Beyond the build: an X server and X clients for the tests of the real program.
source scripts/deps.sh xvfb xauth xdotool python3 python3-xlib desktop-file-utils appstream \
    dbus-daemon dbus-bin at-spi2-core python3-pyatspi python3-gi gir1.2-glib-2.0 orca \
    imagemagick clang-format \
    lintian reuse appstream-compose librsvg2-common dpkg-dev file man-db openbox xfwm4 x11-utils \
    qt6ct fonts-dejavu-core x11-xserver-utils qt6-gtk-platformtheme \
    weston qt6-wayland xwayland sway wtype x11-xkb-utils \
    gnome-shell kwin-wayland kwin-x11 kwin-style-breeze
cmake --preset asan --log-level=WARNING
# The build's warnings and errors, without its progress lines.
cmake --build --preset asan | { grep -v '^\[[0-9]*/[0-9]*\] ' || true; }
ctest --preset asan "$@"
