#!/usr/bin/env bash
# Writes assets/logo_40.png: the icon scaled to the header logo's 40 px with
# the same Qt call the logo uses for other densities, kept at 16 bits a
# channel so that it draws pixel for pixel as the scaled icon does. The PNG
# is committed; run this after scripts/make_icon.sh changes the icon.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cat >"$work/scale.cpp" <<'CPP'
#include <QImage>
int main(int argc, char** argv) {
    if (argc != 3)
        return 2;
    const QImage source(QString::fromLocal8Bit(argv[1]));
    const QImage small = source.scaled(40, 40, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return !source.isNull() && small.save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
CPP
# shellcheck disable=SC2046  # pkg-config's flags are separate words
g++ -std=c++20 -fPIC "$work/scale.cpp" -o "$work/scale" $(pkg-config --cflags --libs Qt6Gui)
"$work/scale" "$root/assets/dog_icon3_header.png" "$root/assets/logo_40.png"
