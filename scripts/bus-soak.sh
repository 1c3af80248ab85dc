#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Cifrella 6 developers
# SPDX-License-Identifier: GPL-3.0-or-later
# A long run of the soak with calls on the accessibility bus (the bus_soak
# test runs 10,000 events), built with AddressSanitizer and
# UndefinedBehaviorSanitizer; half the events are calls.
#   bash scripts/bus-soak.sh [EVENTS [SEED]]                  on this machine
#   bash scripts/bus-soak.sh --debian RELEASE [EVENTS [SEED]] in a clean chroot
# It prints the seed, the events, the calls and how many were refused, and
# calls per second; a broken promise prints the events that led to it.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = --debian ]; then
    exec bash scripts/debian.sh --run bus-soak.sh "${2:?--debian needs a release}" "${@:3}"
fi
events=${1:-400000}
seed=${2:-$RANDOM}
source scripts/deps.sh xvfb xauth xdotool python3 python3-xlib dbus-daemon dbus-bin \
    at-spi2-core python3-gi gir1.2-glib-2.0
cmake --preset asan >/dev/null
cmake --build --preset asan --target cifrella_soak
# Leaks are the bounded test's business: at the end of a long run they
# would only be the libraries' own, unwound too cheaply to be suppressed.
ASAN_OPTIONS=detect_leaks=0 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 PYTHONPATH=$PWD/tests \
    dbus-run-session -- /usr/bin/python3 tests/soak/bus_soak_test.py build/asan/tests/cifrella_soak \
    --seed "$seed" --events "$events" 2> >(grep -v '^dbus-daemon\[' >&2)
