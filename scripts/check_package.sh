#!/usr/bin/env bash
# check_package.sh [BUILD_DIR]: the package in dist/ unpacked into a
# temporary root (dpkg-deb -x) and started from there: its version is the
# project's; it keeps the records in the user's data folder, never beside
# itself (test_where_records_live, from BUILD_DIR, build-test by default,
# against the unpacked copy); and on its first start beside a portable
# copy's records it asks, copies them and leaves the old folder as it was
# (tests/package/first_start.sh, answering over AT-SPI under Xvfb).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-test}"
version="$("$root/scripts/version.sh")"
deb="$root/dist/tavimor_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { echo "check_package.sh: no $deb (bash scripts/package.sh)" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$deb" "$work/root"
said="$("$work/root/usr/bin/tavimor" --version)"
if [ "$said" != "tavimor $version" ]; then
    echo "check_package.sh: the installed copy says \"$said\", not \"tavimor $version\"" >&2
    exit 1
fi
TAVIMOR_INSTALLED_ROOT="$work/root" QT_QPA_PLATFORM=offscreen \
    "$build/tests/test_where_records_live" -silent
bash "$root/tests/package/first_start.sh" "$work/root" || {
    rc=$?
    [ "$rc" -eq 77 ] || exit "$rc"
}
echo "The package's copy is version $version and keeps the records in the user's data folder"
