#!/usr/bin/env bash
# check_format.sh: fails when a .cpp or .h file of ours is not formatted as
# .clang-format says. To fix: bash scripts/check_format.sh --fix
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install_deps.sh"
cd "$root"
# The source folders, not the build folders beside them.
mapfile -d '' files < <(find app ui pages care store food content tests bench \
                             -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
if [ "${1:-}" = "--fix" ]; then
    clang-format -i "${files[@]}"
    echo "clang-format: ${#files[@]} files formatted"
    exit 0
fi
clang-format --dry-run --Werror "${files[@]}"
echo "clang-format: all ${#files[@]} files formatted"
