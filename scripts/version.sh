#!/usr/bin/env bash
# Prints the project's version, written once in CMakeLists.txt.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
sed -nE 's/^project\(Tavimor VERSION ([0-9.]+).*/\1/p' "$root/CMakeLists.txt"
