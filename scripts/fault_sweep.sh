#!/usr/bin/env bash
# The full fault sweep: every store operation with each of its file system
# calls made to fail in turn (ENOSPC, EIO, EACCES) under strace. Extra
# arguments go to the tool (for example --ops add_weight,save_diet).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build-test}
if [ ! -x "$BUILD/tests/tavimor_faultsweep" ]; then
    cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVIMOR_BENCH=OFF >/dev/null
    cmake --build "$BUILD" -j"$(nproc)" --target tavimor_faultsweep
fi
exec "$BUILD/tests/tavimor_faultsweep" "$@"
