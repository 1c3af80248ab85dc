#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Cifrella 6 developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The Debian package as a packager would check it: built here from the
# sources (release, stripped), lintian with its defaults finds no error and
# no warning, REUSE compliance of the sources, AppStream's composer makes a
# catalog entry with the icon from the installed tree, and the package holds
# the files a Debian user expects.
#
# Usage: debian_package_test.sh SOURCE-DIR WORK-DIR VERSION RELEASE-DATE
set -euo pipefail
source_dir=$1
work=$2
version=$3
release_date=$4
rm -rf "$work"
mkdir -p "$work/tmp"
# The tools' own temporary files (lintian leaves some) stay in the work folder.
export TMPDIR=$work/tmp
failures=0
check() { # what, then the command
    local what=$1
    shift
    if "$@"; then
        echo "PASS: $what"
    else
        echo "FAIL: $what"
        failures=$((failures + 1))
    fi
}

cmake -S "$source_dir" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    > "$work/configure.log"
cmake --build "$work/build" > "$work/build.log"
(cd "$work/build" && cpack > "$work/cpack.log")
deb=$(ls "$work"/build/cifrella6_*.deb)

check "lintian reports no error and no warning" \
    lintian --fail-on error,warning --tag-display-limit 0 "$deb"
check "the sources comply with REUSE" reuse --root "$source_dir" lint --quiet

contents=$(dpkg-deb --contents "$deb" | awk '{print $6}')
for file in ./usr/games/cifrella6 \
    ./usr/share/applications/org.cifrella.cifrella6.desktop \
    ./usr/share/metainfo/org.cifrella.cifrella6.metainfo.xml \
    ./usr/share/icons/hicolor/scalable/apps/org.cifrella.cifrella6.svg \
    ./usr/share/icons/hicolor/{16x16,24x24,32x32,48x48,64x64,128x128,256x256}/apps/org.cifrella.cifrella6.png \
    ./usr/share/man/man6/cifrella6.6.gz \
    ./usr/share/qlogging-categories6/cifrella6.categories \
    ./usr/share/doc/cifrella6/copyright \
    ./usr/share/doc/cifrella6/changelog.gz; do
    check "the package holds ${file#.}" grep -qxF "$file" <<<"$contents"
done
check "the binary is stripped" bash -c "dpkg-deb --fsys-tarfile '$deb' |
    tar -xOf - ./usr/games/cifrella6 > '$work/binary' && ! file '$work/binary' | grep -q 'not stripped'"

dpkg-deb --extract "$deb" "$work/root"
appstreamcli compose --no-color --result-root="$work/catalog" --origin=cifrella6 "$work/root" \
    > "$work/compose.log" 2>&1 || true
check "AppStream composes a catalog entry with the icon" bash -c "
    zcat '$work'/catalog/usr/share/swcatalog/xml/cifrella6.xml.gz |
        grep -q '<icon type=\"cached\" width=\"64\" height=\"64\">org.cifrella.cifrella6.png</icon>' &&
    test -f '$work'/catalog/usr/share/swcatalog/icons/cifrella6/64x64/org.cifrella.cifrella6.png"
MANWIDTH=80 man -l "$work/root/usr/share/man/man6/cifrella6.6.gz" > "$work/manual.txt" 2>&1 || true
check "the manual page renders" grep -q 'takes no options' "$work/manual.txt"
# Every logging category the package lists for Qt's logging tools is named
# in the manual page's ENVIRONMENT section.
while read -r category _; do
    [[ $category == \#* ]] && continue
    check "the manual page names the logging category $category" grep -qF "$category" "$work/manual.txt"
done < "$work/root/usr/share/qlogging-categories6/cifrella6.categories"

# One version and one release date, the project's, everywhere a user or a
# packager reads them.
check "the package's version is the project's ($version)" \
    test "$(dpkg-deb --field "$deb" Version)" = "$version"
check "the manual page's version is the project's" \
    bash -c "zcat '$work/root/usr/share/man/man6/cifrella6.6.gz' | grep -qF '\"Cifrella 6 $version\"'"
check "the metainfo's release is the project's" \
    grep -qF "<release version=\"$version\"" "$work/root/usr/share/metainfo/org.cifrella.cifrella6.metainfo.xml"
check "the Debian changelog's latest entry is the project's version" \
    test "$(dpkg-parsechangelog -l "$source_dir/data/debian/changelog" -S Version)" = "$version"
check "the Debian changelog's latest entry is of the release date ($release_date)" \
    test "$(date -u -d "$(dpkg-parsechangelog -l "$source_dir/data/debian/changelog" -S Date)" +%F)" \
    = "$release_date"
check "the metainfo's release is of the release date" \
    grep -qF "<release version=\"$version\" date=\"$release_date\"" \
    "$work/root/usr/share/metainfo/org.cifrella.cifrella6.metainfo.xml"
check "the manual page's date is the release's month" \
    bash -c "zcat '$work/root/usr/share/man/man6/cifrella6.6.gz' |
        grep -qF '\"$(LC_ALL=C date -u -d "$release_date" '+%B %Y')\"'"

echo "$failures failed"
exit $((failures > 0))
