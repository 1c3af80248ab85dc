#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Cifrella 6 developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Cifrella 6 (release) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
cmake --preset release
cmake --build --preset release
exec build/release/app/cifrella6
