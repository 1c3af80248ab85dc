#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Cifrella 6 developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that building, playing and testing need, when
# any is missing; the arguments name more packages. Sourced by the scripts
# of scripts/ and by bench/run.sh. What apt
# prints goes to build/install.log, which a failure names, with its last
# lines.
set -euo pipefail

cifrella_packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev         # Qt Widgets and Qt Test, with the offscreen and X11 platforms
    libglib2.0-dev       # GIO: the desktop's default mail program, found and started
    fonts-liberation     # the sans serif that stands in for MS Sans Serif
)

cifrella_install_missing() {
    local missing=() package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed' \
            || missing+=("$package")
    done
    ((${#missing[@]})) || return 0
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    local log=$PWD/build/install.log
    mkdir -p "$PWD/build"
    echo "Installing ${#missing[@]} Debian packages (log: build/install.log)"
    if ! {
        echo "== $(date -u '+%F %T') ${missing[*]}"
        "${sudo[@]}" apt-get update -q &&
            DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q \
                --no-install-recommends "${missing[@]}"
    } >>"$log" 2>&1; then
        echo "Installing ${missing[*]} failed; the last lines of $log:" >&2
        tail -n 25 "$log" >&2
        exit 1
    fi
}

cifrella_install_missing "${cifrella_packages[@]}" "$@"
