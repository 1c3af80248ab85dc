#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Cifrella 6 developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the release game and the benchmarks, then prints every figure:
# startup against a minimal Qt window (Xvfb), the rules window's first
# opening and figures, and the cost of one judged guess.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh xvfb xauth python3 python3-xlib
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build build/release --target cifrella6 bench_minimal bench_rules bench_guess
/usr/bin/python3 bench/startup.py build/release/app/cifrella6 build/release/bench/bench_minimal "${1:-15}"
export QT_QPA_PLATFORM=offscreen
build/release/bench/bench_rules 2>/dev/null
build/release/bench/bench_guess 2>/dev/null
