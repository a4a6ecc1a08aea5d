#!/usr/bin/env bash
# run_tree_check.sh PROGRAM IMPORT_FILE: starts a copy of the program in a
# folder of its own under Xvfb with its own session bus and AT-SPI registry,
# and reads its accessibility tree with tree_check.py, which imports a copy
# of IMPORT_FILE through the file dialog. Exits 77 (skipped) when Xvfb, D-Bus,
# AT-SPI or pyatspi is not installed.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
prog="$1"
launcher=/usr/libexec/at-spi-bus-launcher
for tool in xvfb-run dbus-run-session; do
    command -v "$tool" >/dev/null || { echo "skip: $tool not installed"; exit 77; }
done
[ -x "$launcher" ] || { echo "skip: at-spi2-core not installed"; exit 77; }
/usr/bin/python3 -c "import pyatspi" 2>/dev/null || { echo "skip: python3-pyatspi not installed"; exit 77; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp "$prog" "$work/tavimor"
cp "$2" "$work/readings.csv"
export TAVIMOR_IMPORT_FILE="$work/readings.csv"
cd "$work"
xvfb-run -a -s "-screen 0 1280x800x24" dbus-run-session -- bash -c '
    '"$launcher"' --launch-immediately >/dev/null 2>&1 &
    bus=$!
    sleep 1
    # A crash leaves a core file here (where the kernel writes one), so
    # that the run can say where the program stopped.
    ulimit -c unlimited 2>/dev/null
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb ./tavimor >tavimor.log 2>&1 &
    pid=$!
    /usr/bin/python3 "'"$here"'/tree_check.py"
    rc=$?
    kill $pid $bus 2>/dev/null
    wait $pid 2>/dev/null
    if [ "$rc" != 0 ]; then
        echo "== the program said:"; tail -n 40 tavimor.log
        for core in core*; do
            [ -f "$core" ] || continue
            echo "== the program crashed; where it stopped:"
            if command -v gdb >/dev/null; then
                gdb -q -batch -ex "thread apply all bt 40" ./tavimor "$core" 2>&1 | grep -E "^(#|Thread)"
            fi
        done
    fi
    exit $rc'
