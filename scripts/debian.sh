#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Cifrella 6 developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the tests in a clean chroot of another Debian release, as a new user
# of that release would: bash scripts/test.sh --debian trixie [ctest
# arguments] comes here, and so does the test command after its run on this
# machine. With --run SCRIPT first, it runs that script of scripts/ there
# instead of the tests (bash scripts/bus-soak.sh --debian trixie does).
#
# The chroot is made with mmdebstrap from the archive that this machine's own
# apt sources name, kept in ~/.cache/cifrella6 and made anew when it is older
# than a week. Each run starts from that clean chroot (downloaded packages
# are kept between runs), clones this checkout in and runs scripts/test.sh
# --here there, which installs what it needs. The run has its own mount and
# process namespaces: nothing it starts outlives it or sees the host's
# processes.
set -euo pipefail
cd "$(dirname "$0")/.."
script=(scripts/test.sh --here)
if [ "${1:-}" = --run ]; then
    script=("scripts/${2:?--run needs a script of scripts/}")
    shift 2
fi
release=${1:?usage: debian.sh [--run SCRIPT] RELEASE [arguments]}
shift
source scripts/deps.sh mmdebstrap util-linux

if [ "$(id -u)" -ne 0 ]; then
    exec sudo --preserve-env=HOME bash "$0" --run "${script[0]#scripts/}" "$release" "${script[@]:1}" "$@"
fi

cache=${XDG_CACHE_HOME:-$HOME/.cache}/cifrella6/debian
base=$cache/$release.tar
archives=$cache/$release-archives
mkdir -p "$cache" "$archives/partial"

# The first Debian archive among the host's apt sources (deb822 or one-line).
mirror() {
    local uri
    uri=$(grep -hs '^URIs:' /etc/apt/sources.list.d/*.sources | awk '{print $2}' |
        grep -v -- '-security' | grep '/debian/*$' | head -n1 || true)
    [ -n "$uri" ] || uri=$(grep -hs '^deb ' /etc/apt/sources.list /etc/apt/sources.list.d/*.list |
        awk '{for (i = 2; i <= NF; i++) if ($i ~ /^[a-z]+:\/\//) {print $i; exit}}' |
        grep -v -- '-security' | grep '/debian/*$' | head -n1 || true)
    [ -n "$uri" ] || { echo "no Debian archive in this machine's apt sources" >&2; exit 1; }
    echo "${uri%/}"
}

if [ ! -s "$base" ] || [ -n "$(find "$base" -mtime +7)" ]; then
    archive=$(mirror)
    echo "Making a clean Debian $release from $archive (log: $cache/$release.log)"
    # The archive may be a snapshot whose Release files are past Valid-Until.
    # The Italian locale is generated as a desktop installation has it.
    mmdebstrap --variant=apt --format=tar \
        --aptopt='Acquire::Check-Valid-Until "false"' \
        --include=ca-certificates,git,locales,sudo \
        --customize-hook='echo "it_IT.UTF-8 UTF-8" >> "$1/etc/locale.gen"' \
        --customize-hook='chroot "$1" locale-gen' \
        "$release" "$base.new" "deb $archive $release main" "deb $archive $release-updates main" \
        > "$cache/$release.log" 2>&1 || {
        echo "mmdebstrap failed; the last lines of $cache/$release.log:" >&2
        tail -n 25 "$cache/$release.log" >&2
        exit 1
    }
    mv "$base.new" "$base"
fi

root=$(mktemp -d "${TMPDIR:-/tmp}/cifrella6-$release.XXXXXX")
# The chroot's package installation log is kept here, as build/install.log
# is on this machine.
kept_log=build/debian-$release-install.log
cleanup() {
    cp "$root/home/player/cifrella6/build/install.log" "$kept_log" 2>/dev/null || true
    umount -R "$root" 2>/dev/null || true
    rm -rf --one-file-system "$root"
}
trap cleanup EXIT
tar -C "$root" -xf "$base"
cp /etc/resolv.conf "$root/etc/resolv.conf"
# A clone, as a new user has it, with the changes not committed yet on top.
mkdir -p "$root/home/player"
git clone --quiet --no-hardlinks . "$root/home/player/cifrella6"
{
    git diff -z --name-only --diff-filter=d HEAD
    git ls-files -z --others --exclude-standard
} | tar --null --ignore-failed-read -T - -cf - 2>/dev/null | tar -C "$root/home/player/cifrella6" -xf -

mkdir -p build
echo "In a clean Debian $release (its package log is kept in $kept_log)"
# Inside: proc, dev and tmp of its own, the package cache shared, then the
# README's test command (or the script asked for).
unshare --mount --pid --fork --propagation private bash -euo pipefail -c '
    root=$1 archives=$2
    shift 2
    mount -t proc proc "$root/proc"
    mount --rbind /dev "$root/dev"
    mount -t tmpfs tmpfs "$root/dev/shm"
    mount -t sysfs sysfs "$root/sys"
    mount -t tmpfs tmpfs "$root/tmp"
    # As a booted Debian has it (systemd-tmpfiles): GNOME Shell 48 starts
    # XWayland only where the X sockets folder already is.
    mkdir -m 1777 "$root/tmp/.X11-unix"
    mount -t tmpfs tmpfs "$root/run"
    mount --bind "$archives" "$root/var/cache/apt/archives"
    exec chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin \
        LANG=C.UTF-8 TERM=dumb bash -c "cd /home/player/cifrella6 && bash \"\$@\"" \
        run "$@"
' unshare "$root" "$archives" "${script[@]}" "$@"
