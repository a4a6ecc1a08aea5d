#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole suite under the
# offscreen platform. With --sanitize: the same under AddressSanitizer and
# UndefinedBehaviorSanitizer, in a build folder of its own.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install_deps.sh"
dir="$root/build-test"; opts=(-DTAVIMOR_SANITIZE=OFF -DTAVIMOR_TESTS=ON)
if [ "${1:-}" = "--sanitize" ]; then
    dir="$root/build-asan"; opts=(-DTAVIMOR_SANITIZE=ON -DTAVIMOR_TESTS=ON -DTAVIMOR_BENCH=OFF)
    export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi
"$root/scripts/build.sh" "$dir" "${opts[@]}"
export QT_QPA_PLATFORM=offscreen
cd "$dir"
ctest --output-on-failure -j"$(nproc)"
if [ "${1:-}" != "--sanitize" ] && locale -a 2>/dev/null | grep -qi '^es_ES\.utf8$'; then
    echo "== the suite again under a Spanish locale =="
    LANG=es_ES.UTF-8 LC_ALL=es_ES.UTF-8 ctest --output-on-failure -j"$(nproc)"
fi
if [ "${1:-}" != "--sanitize" ]; then
    # The program brings its own typeface, so no test may depend on the fonts
    # a machine has: once more with a font set-up that offers one unrelated
    # face (a monospaced one) and nothing else.
    echo "== the suite again with one unrelated font installed =="
    fc_dir="$(mktemp -d)"
    trap 'rm -rf "$fc_dir"' EXIT
    mkdir "$fc_dir/fonts"
    cp /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf "$fc_dir/fonts/"
    cat >"$fc_dir/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><dir>$fc_dir/fonts</dir><cachedir>$fc_dir/cache</cachedir></fontconfig>
CONF
    FONTCONFIG_FILE="$fc_dir/fonts.conf" ctest --output-on-failure -j"$(nproc)"
fi
