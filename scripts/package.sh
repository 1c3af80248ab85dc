#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Cifrella 6 developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package (release, stripped) into build/package and
# prints its path. cpack reads the binary's library dependencies with
# dpkg-shlibdeps (dpkg-dev) and strips it after asking file.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh dpkg-dev file
cmake --preset package
cmake --build --preset package
(cd build/package && cpack > /dev/null)
ls "$PWD"/build/package/cifrella6_*.deb
