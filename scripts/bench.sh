#!/usr/bin/env bash
# bench.sh [BUILD_DIR]: builds the benchmarks, writes data folders of one, ten
# and thirty years,
# runs every benchmark and prints the table of medians and ratios that the
# README shows. Window runs: start-up and memory under Xvfb (xvfb-run), the
# in-process benchmarks on the offscreen platform.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# Absolute, as the benchmarks run from a folder of their own.
build="$(realpath -m "${1:-$root/build-bench}")"
runs="${BENCH_RUNS:-15}"
"$root/scripts/build.sh" "$build" -DTAVIMOR_BENCH=ON >&2

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
results="$work/results.txt"

# Each program in a folder of its own, as an owner would keep it, with one,
# ten and thirty years of records as its "data" ("tavimor" is the ten-year
# folder, which the in-process benchmarks also use). In each folder, the
# program itself, and the build that opens every section once its first
# frame is drawn and says "ready" when every page is built
# (bench/tavimor_ready.cpp): its keys end in "_all".
mkdir -p "$work/bare"
cp "$build/bench/bare_window" "$work/bare/bare_window"
probed=("$work/bare/bare_window")
names=(-e "s#$work/bare/bare_window#bare#")
for copy in tavimor1:1 tavimor:10 tavimor30:30; do
    name="${copy%%:*}"
    mkdir -p "$work/$name"
    cp "$build/tavimor" "$work/$name/tavimor"
    cp "$build/bench/tavimor_ready" "$work/$name/tavimor_ready"
    "$build/bench/make_ten_years" "$work/$name" "${copy##*:}"
    probed+=("$work/$name/tavimor" "+$work/$name/tavimor_ready")
    names+=(-e "s#$work/$name/tavimor_ready #${name}_all #" -e "s#$work/$name/tavimor #$name #")
done

echo "Start-up and memory ($runs runs each, in turns, under Xvfb)..." >&2
xvfb-run -a -s "-screen 0 1280x800x24 -br" \
    "$build/bench/startup_probe" "$runs" "${probed[@]}" | sed "${names[@]}" >>"$results"

echo "Sections, saves, report and backup (offscreen)..." >&2
for b in "$build"/bench/bench_*; do
    [ -x "$b" ] || continue
    (cd "$work" && QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES='qt.qpa.*=false' "$b" 2>/dev/null) \
        >"$work/$(basename "$b").log" || true
    grep '^@@' "$work/$(basename "$b").log" >>"$results" || true
done

# The same section, tick and PDF figures with thirty years of records, their
# keys marked "y30.".
(cd "$work" && TAVIMOR_BENCH_YEARS=30 QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES='qt.qpa.*=false' \
    "$build/bench/bench_ten_years" arrival first_arrival minute_tick vet_report_pdf 2>/dev/null) |
    sed -n 's/^@@ /@@ y30./p' >>"$results" || true

python3 "$root/scripts/bench_table.py" "$results"
# Benchmarks that report through QtTest itself (QBENCHMARK) print as they are.
for log in "$work"/bench_*.log; do
    if grep -q '^RESULT' "$log"; then
        echo
        echo "$(basename "$log" .log):"
        grep -A1 '^RESULT' "$log" | grep -v '^--$'
    fi
done
