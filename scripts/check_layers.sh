#!/usr/bin/env bash
# check_layers.sh: fails when an #include runs against the layers.
#
#   app -> pages -> ui -> models -> { care, food, content } -> store
#
# A folder may include its own headers and those of any folder below it.
# care/, food/ and content/ sit side by side in the core library and may
# include each other's headers and store/'s. Nothing below may include a
# folder above it, no files include each other in a loop (store/storage
# -> store/backup -> store/storage, however far round), and no colour is
# written outside ui/palette.h in the GUI rooms. Pages read and change the
# records through models/, and the rules in care/, food/ and content/ are
# handed them: of store/ these include only the headers of its values
# (records, profile, numbers, the clock, the declared settings, its error;
# the rules also the outside export as read), never its files, and they call
# no storage:: function. The core rooms (store,
# care, food, content, models) include no Qt Widgets or Qt GUI header, whether spelled <QWidget> (which
# the build refuses, as the core links Qt Core only) or module-qualified as
# <QtWidgets/QWidget> (which the include path would let through). tests/,
# bench/ and tools may include anything. With --self-test it plants each kind
# of fault in a copy of the tree and checks that every one is refused.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" = "--self-test" ]; then
    here="$(pwd)"
    fail=0
    for plant in 'store/x.h:#include "ui/widgets.h"' 'care/x.h:#include "pages/home_page.h"' \
                 'care/x.h:#include <QtWidgets/QWidget>' 'store/x.cpp:#include <QtGui/QColor>' \
                 'ui/x.h:#include "app/main_window.h"' 'care/x.h:#include "../ui/widgets.h"' \
                 'store/numbers.h:#include "store/tables/registry.h"' \
                 'pages/x.cpp:const char* c = "#1f7a4d";' \
                 'pages/x.cpp:#include "store/storage.h"' \
                 'pages/x.cpp:void f() { storage::load_readings(); }' \
                 'care/x.cpp:#include "store/tables/readings.h"'; do
        copy="$(mktemp -d)"
        cp -r "$here/scripts" "$copy/"
        for room in store care food content models ui pages app; do
            [ -d "$here/$room" ] && cp -r "$here/$room" "$copy/"
        done
        printf '%s\n' "${plant#*:}" >>"$copy/${plant%%:*}"
        if bash "$copy/scripts/check_layers.sh" >/dev/null 2>&1; then
            echo "check_layers self-test: not refused: $plant" >&2
            fail=1
        fi
        rm -rf "$copy"
    done
    bash "$here/scripts/check_layers.sh" >/dev/null || fail=1
    [ "$fail" -eq 0 ] && echo "check_layers self-test: every planted fault refused"
    exit "$fail"
fi

declare -A allowed=(
    [store]="store"
    [care]="care food content store"
    [food]="care food content store"
    [content]="care food content store"
    [models]="models care food content store"
    [ui]="ui models care food content store"
    [pages]="pages ui models care food content store"
    [app]="app pages ui models care food content store"
)

bad=0
for folder in store care food content models; do
    [ -d "$folder" ] || continue
    while IFS= read -r hit; do
        echo "$hit: a core room includes a Qt Widgets or Qt GUI header"
        bad=1
    done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<Qt(Widgets|Gui)/' "$folder" \
                 --include='*.h' --include='*.cpp' || true)
done
for folder in store care food content models ui pages app; do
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

# Pages and rules know the store's values, not its files: pages read the
# records through models/, and the rules are handed them.
values=" clock numbers profile records store_error settings settings_keys weight_units food_record "
declare -A store_headers=(
    [pages]="$values"
    [care]="$values import_file "
    [food]="$values"
    [content]="$values"
)
for folder in pages care food content; do
    [ -d "$folder" ] || continue
    while IFS= read -r hit; do
        header="$(sed -E 's/.*#[[:space:]]*include[[:space:]]*"store\/([a-z_/]+)\.h".*/\1/' <<<"${hit#*:*:}")"
        if [[ "${store_headers[$folder]}" != *" $header "* ]]; then
            echo "$hit: $folder/ includes the store's files (only its values)"
            bad=1
        fi
    done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"store/' "$folder" \
                 --include='*.h' --include='*.cpp' || true)
    while IFS= read -r hit; do
        echo "$hit: $folder/ calls the store (a page calls its section's model)"
        bad=1
    done < <(grep -rnE '\bstorage::[a-z_]+[[:space:]]*\(' "$folder" --include='*.h' --include='*.cpp' |
                 grep -vE '^[^:]+:[0-9]+:[[:space:]]*//' || true)
done

# The window's colours live in ui/palette.h alone.
while IFS= read -r hit; do
    echo "$hit: a colour outside ui/palette.h (name it there)"
    bad=1
done < <(grep -rnE '#[0-9a-fA-F]{6}\b' ui pages app --include='*.h' --include='*.cpp' |
             grep -v '^ui/palette\.' || true)

# No two files lean on each other, however far round: a file and its
# header are one node, and tsort finds a loop among what they include.
edges="$(for folder in store care food content models ui pages app; do
    [ -d "$folder" ] || continue
    find "$folder" -name '*.h' -o -name '*.cpp'
done | while IFS= read -r f; do
    node="${f%.*}"
    sed -nE 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([a-z_/]+)\.h".*/\1/p' "$f" |
        while IFS= read -r dep; do
            [ "$dep" != "$node" ] && echo "$node $dep"
        done
    echo "$node $node"
done)"
if ! loop="$(tsort <<<"$edges" 2>&1 >/dev/null)"; then
    echo "check_layers: files include each other in a loop:" >&2
    sed -n 's/^tsort: \([a-z_/]*\)$/  \1/p' <<<"$loop" >&2
    bad=1
fi

if [ "$bad" -ne 0 ]; then
    echo "check_layers: includes run against the layers (see above)" >&2
    exit 1
fi
echo "check_layers: every include runs downwards"
