#!/usr/bin/env bash
# install_desktop_entry.sh PROGRAM_FOLDER: puts "Tavimor" in the desktop's
# application menu for this user only (a freedesktop .desktop entry and the
# icon in the hicolor theme), pointing at the portable copy. Running it
# again updates both. To remove them, see the README.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
prog="$1"
data_home="${XDG_DATA_HOME:-$HOME/.local/share}"
for s in 16 24 32 48 64 128 256 512; do
    dir="$data_home/icons/hicolor/${s}x${s}/apps"
    mkdir -p "$dir"
    install -m 644 "$root/assets/icons/tavimor-$s.png" "$dir/tavimor.png"
done
mkdir -p "$data_home/icons/hicolor/scalable/apps"
install -m 644 "$root/assets/icons/tavimor.svg" "$data_home/icons/hicolor/scalable/apps/tavimor.svg"
mkdir -p "$data_home/applications"
entry="$data_home/applications/tavimor.desktop"
cat > "$entry.new" <<DESKTOP
[Desktop Entry]
Type=Application
Version=1.0
Name=Tavimor
GenericName=Diabetic dog care records
Comment=Glucose, weight and daily records for a dog with diabetes, and a report for the vet
Exec="$prog/tavimor"
Path=$prog
Icon=tavimor
Terminal=false
Categories=Utility;
Keywords=dog;diabetes;insulin;glucose;vet;
StartupWMClass=tavimor
DESKTOP
mv -f "$entry.new" "$entry"
command -v update-desktop-database >/dev/null && update-desktop-database -q "$data_home/applications" || true
command -v gtk-update-icon-cache >/dev/null && gtk-update-icon-cache -q -t "$data_home/icons/hicolor" 2>/dev/null || true
