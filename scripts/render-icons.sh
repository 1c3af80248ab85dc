#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Cifrella 6 developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Renders the icon's PNG sizes in data/icons from its SVG source
# (rsvg-convert, from Debian's librsvg2-bin). Run after changing the SVG; the
# PNGs are kept in the repository so that building needs no renderer.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh librsvg2-bin
cd data/icons
for size in 16 24 32 48 64 128 256; do
    mkdir -p "hicolor/${size}x${size}/apps"
    rsvg-convert -w "$size" -h "$size" org.cifrella.cifrella6.svg \
        -o "hicolor/${size}x${size}/apps/org.cifrella.cifrella6.png"
done
