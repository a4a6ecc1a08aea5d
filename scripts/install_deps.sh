#!/usr/bin/env bash
# Installs the Debian packages in scripts/deps.txt that are missing (with
# sudo when not root), or those of the list file given. Does nothing when
# everything is there already.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
list="${1:-$here/deps.txt}"
mapfile -t wanted < <(grep -v '^\s*#' "$list" | sed '/^\s*$/d')
missing=()
for p in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
as_root=()
if [ "$(id -u)" -ne 0 ]; then as_root=(sudo); fi
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    "${as_root[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# The suite runs once under a Spanish locale to prove dates and decimals stay English.
if ! locale -a 2>/dev/null | grep -qi '^es_ES\.utf8$'; then
    if [ -f /etc/locale.gen ]; then
        "${as_root[@]}" sed -i 's/^# *es_ES.UTF-8 UTF-8/es_ES.UTF-8 UTF-8/' /etc/locale.gen
        grep -q '^es_ES.UTF-8 UTF-8' /etc/locale.gen || echo 'es_ES.UTF-8 UTF-8' | "${as_root[@]}" tee -a /etc/locale.gen >/dev/null
        "${as_root[@]}" locale-gen >/dev/null
    fi
fi
