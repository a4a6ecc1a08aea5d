#!/usr/bin/env bash
# check_layers.sh: fails when an #include runs against the layers.
#
#   app -> pages -> ui -> { care, food, content } -> store
#
# A folder may include its own headers and those of any folder below it.
# care/, food/ and content/ sit side by side in the core library and may
# include each other's headers and store/'s. Nothing below may include a
# folder above it. (The core library links Qt Core only, so a widget or GUI
# header there already fails the build.) tests/, bench/ and tools may
# include anything.
set -euo pipefail
cd "$(dirname "$0")/.."

declare -A allowed=(
    [store]="store"
    [care]="care food content store"
    [food]="care food content store"
    [content]="care food content store"
    [ui]="ui care food content store"
    [pages]="pages ui care food content store"
    [app]="app pages ui care food content store"
)

bad=0
for folder in store care food content ui pages app; do
    [ -d "$folder" ] || continue
    while IFS= read -r hit; do
        file="${hit%%:*}"
        rest="${hit#*:}"; line="${rest%%:*}"; text="${rest#*:}"
        target="$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]*)".*/\1/' <<<"$text")"
        case "$target" in
            ../*|*/../*)
                echo "$file:$line: includes \"$target\" by a relative path"
                bad=1; continue ;;
            */*) room="${target%%/*}" ;;
            *) continue ;; # a header beside the file
        esac
        if [[ " ${allowed[$folder]} " != *" $room "* ]]; then
            echo "$file:$line: $folder/ may not include $room/ (\"$target\")"
            bad=1
        fi
    done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$folder" \
                 --include='*.h' --include='*.cpp' || true)
done

if [ "$bad" -ne 0 ]; then
    echo "check_layers: includes run against the layers (see above)" >&2
    exit 1
fi
echo "check_layers: every include runs downwards"
