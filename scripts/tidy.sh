#!/usr/bin/env bash
# tidy.sh [BUILD_DIR]: runs clang-tidy (the checks in .clang-tidy) over every
# source file of ours in the build's compile_commands.json, in parallel.
# Configures and builds BUILD_DIR (default build-test, the folder
# scripts/test.sh uses) first: the tests include the moc output. Any
# finding fails the run. TIDY_JOBS sets the parallel runs (default: all cores).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="${1:-$root/build-test}"
"$root/scripts/install_deps.sh"
"$root/scripts/build.sh" "$dir" -DTAVIMOR_SANITIZE=OFF -DTAVIMOR_TESTS=ON
# Our own sources only: not the moc and rcc output in the build folder.
mapfile -t files < <(python3 - "$dir/compile_commands.json" "$root" <<'PY'
import json, os, sys
root = os.path.realpath(sys.argv[2])
seen = set()
for entry in json.load(open(sys.argv[1])):
    path = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
    rel = os.path.relpath(path, root)
    if rel.startswith("..") or "_autogen" in rel or path in seen:
        continue
    seen.add(path)
    print(path)
PY
)
echo "clang-tidy over ${#files[@]} files"
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
if printf '%s\n' "${files[@]}" |
    xargs -P "${TIDY_JOBS:-$(nproc)}" -n 1 clang-tidy -p "$dir" --quiet >"$log" 2>&1; then
    echo "clang-tidy: no findings"
else
    grep -v 'warnings\? generated\.$' "$log" || true
    echo "clang-tidy: findings above (a header's finding shows once per file that includes it)"
    exit 1
fi
