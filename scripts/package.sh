#!/usr/bin/env bash
# Builds the Debian package, dist/tavimor_{version}_{arch}.deb, with
# debhelper from debian/, then checks it with lintian and its menu entry and
# AppStream data with their validators. Installs what it needs that is
# missing (scripts/package-deps.txt). The version is the project's, in
# CMakeLists.txt; debian/changelog and the AppStream releases must name it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install_deps.sh" "$root/scripts/package-deps.txt"

version="$("$root/scripts/version.sh")"
changelog="$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)"
release="$(sed -nE 's/.*<release version="([^"]+)".*/\1/p' \
    "$root/assets/linux/io.github.tavimor.Tavimor.metainfo.xml" | head -n 1)"
if [ "$changelog" != "$version" ] || [ "$release" != "$version" ]; then
    echo "package.sh: the version is $version in CMakeLists.txt, but $changelog in" \
         "debian/changelog and $release in the newest AppStream release" >&2
    exit 1
fi

# Built from a copy of the tree, so the tree's own build folders and the
# files dpkg-buildpackage leaves behind stay out of it.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/tavimor-$version"
tar -C "$root" --exclude='./build*' --exclude='./dist' --exclude='./.git' --exclude='./Testing' \
    -cf - . | tar -C "$work/tavimor-$version" -xf -
(cd "$work/tavimor-$version" && dpkg-buildpackage -us -uc -b -j"$(nproc)" >"$work/build.log" 2>&1) || {
    tail -n 40 "$work/build.log" >&2
    exit 1
}
arch="$(dpkg --print-architecture)"
deb="tavimor_${version}_${arch}.deb"
mkdir -p "$root/dist"
mv -f "$work/$deb" "$root/dist/$deb"

lintian --fail-on error,warning "$root/dist/$deb"
desktop-file-validate "$root/assets/linux/io.github.tavimor.Tavimor.desktop"
appstreamcli validate --no-net "$root/assets/linux/io.github.tavimor.Tavimor.metainfo.xml"
echo "Built dist/$deb"
