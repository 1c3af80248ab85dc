#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Cifrella 6 developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the release game and the benchmarks, then prints every figure:
# startup against a minimal Qt window (Xvfb, weston), the rules window's first
# opening and figures, the cost of one judged guess, and the cost of the
# accessibility bus guard (round trips, and keys with Orca listening).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh xvfb xauth python3 python3-xlib xdotool dbus-daemon dbus-bin \
    at-spi2-core python3-gi gir1.2-glib-2.0 python3-pyatspi orca weston qt6-wayland
# The benchmarks import the tests' shared helpers (tests/support).
export PYTHONPATH=$PWD/tests
cmake --preset release >/dev/null
cmake --build --preset release --target cifrella6 bench_minimal bench_rules bench_guess bench_unguarded
/usr/bin/python3 bench/startup.py build/release/app/cifrella6 build/release/bench/bench_minimal "${1:-15}"
export QT_QPA_PLATFORM=offscreen
build/release/bench/bench_rules 2>/dev/null
build/release/bench/bench_guess 2>/dev/null
unset QT_QPA_PLATFORM
dbus-run-session -- /usr/bin/python3 bench/guard_calls.py build/release/app/cifrella6 \
    build/release/bench/bench_unguarded 2>/dev/null
dbus-run-session -- /usr/bin/python3 bench/orca_keys.py build/release/app/cifrella6 \
    build/release/bench/bench_unguarded 2>/dev/null
