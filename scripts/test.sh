#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Cifrella 6 developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Cifrella 6 with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs every test through CTest; arguments go to ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
# --debian RELEASE: the same, in a clean chroot of that Debian release.
if [ "${1:-}" = --debian ]; then
    exec bash scripts/debian.sh "${2:?--debian needs a release, such as trixie}" "${@:3}"
fi
# Beyond the build: an X server and X clients for the tests of the real program.
source scripts/deps.sh xvfb xauth xdotool python3 python3-xlib desktop-file-utils appstream \
    dbus-daemon dbus-bin at-spi2-core python3-pyatspi python3-gi gir1.2-glib-2.0 orca \
    imagemagick clang-format \
    lintian reuse appstream-compose librsvg2-common dpkg-dev file man-db openbox xfwm4 x11-utils \
    qt6ct fonts-dejavu-core x11-xserver-utils qt6-gtk-platformtheme \
    weston qt6-wayland xwayland
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCIFRELLA_SANITIZE=ON -DCIFRELLA_WERROR=ON
cmake --build build/asan
ctest --test-dir build/asan --output-on-failure --timeout 600 "$@"
