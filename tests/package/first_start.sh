#!/usr/bin/env bash
# first_start.sh ROOT: the package unpacked into ROOT (dpkg-deb -x) started
# for the first time by a user whose ~/Tavimor/data holds a portable copy's
# records, under Xvfb with its own session bus and AT-SPI registry:
# first_start.py answers its question with "Copy them". Then the records are
# in the user's data folder, byte for byte, and the old folder is exactly as
# it was. Exits 77 (skipped) when Xvfb, D-Bus, AT-SPI or pyatspi is missing.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$1"
launcher=/usr/libexec/at-spi-bus-launcher
for tool in xvfb-run dbus-run-session; do
    command -v "$tool" >/dev/null || { echo "skip: $tool not installed"; exit 77; }
done
[ -x "$launcher" ] || { echo "skip: at-spi2-core not installed"; exit 77; }
/usr/bin/python3 -c "import pyatspi" 2>/dev/null || { echo "skip: python3-pyatspi not installed"; exit 77; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
home="$work/home"
mkdir -p "$home/Tavimor/data"
printf 'name,Pelko\r\nweight_ideal,29.0\r\n' >"$home/Tavimor/data/dog_profile.csv"
printf 'date,weight_kg\r\n2025-03-01,29.9\r\n2025-03-08,30.1\r\n' >"$home/Tavimor/data/weight_log.csv"
before="$(cd "$home/Tavimor" && find . -printf '%p %s %T@\n' | sort && cat data/*)"
HOME="$home" XDG_DATA_HOME="$home/.local/share" xvfb-run -a -s "-screen 0 1280x800x24" \
    dbus-run-session -- bash -c '
    '"$launcher"' --launch-immediately >/dev/null 2>&1 &
    bus=$!
    sleep 1
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb "'"$root"'/usr/bin/tavimor" >/dev/null 2>&1 &
    pid=$!
    /usr/bin/python3 "'"$here"'/first_start.py" "'"$home"'/Tavimor"
    rc=$?
    kill $pid $bus 2>/dev/null
    wait $pid 2>/dev/null
    exit $rc' || exit 1
new="$home/.local/share/tavimor"
for f in dog_profile.csv weight_log.csv; do
    cmp -s "$home/Tavimor/data/$f" "$new/$f" || { echo "first_start: $f was not copied as it was"; exit 1; }
done
after="$(cd "$home/Tavimor" && find . -printf '%p %s %T@\n' | sort && cat data/*)"
[ "$before" = "$after" ] || { echo "first_start: the old folder changed"; exit 1; }
echo "The installed copy asked once, copied the records and left the old folder as it was"
