#!/usr/bin/env bash
# Remakes the README's screenshots in docs/screenshots by replaying the input log there headless: one picture
# at each of its marks, named in order intro, menu, game and table. The Russian original by default,
# whatever the desktop's language; --lang=LANG makes that language's set in docs/screenshots/LANG/ (the game
# refuses a language it does not have).
# Usage: scripts/screenshots.sh [--lang=LANG] [PATH/TO/zorvane, default: build/release/zorvane, built as
#        scripts/play.sh does]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
lang=ru
case "${1:-}" in
    --lang=*) lang=${1#--lang=}; shift ;;
esac
case "$lang" in
    ru) shots=$root/docs/screenshots ;;
    *[!a-z_]* | "") echo "screenshots: --lang takes a language code, not \"$lang\"" >&2; exit 2 ;;
    *) shots=$root/docs/screenshots/$lang ;;
esac
bin=${1:-}
if [ -z "$bin" ]; then
    cmake -S "$root" -B "$root/build/release" -DCMAKE_BUILD_TYPE=Release -DZORVANE_TESTS=OFF >/dev/null
    cmake --build "$root/build/release" -j"$(nproc)" --target zorvane
    bin=$root/build/release/zorvane
fi
names=(intro menu game table)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$bin" --lang="$lang" --replay "$root/docs/screenshots/tour.log" --dump "$out"
mkdir -p "$shots"
made=$(ls "$out" | wc -l)
[ "$made" = ${#names[@]} ] || { echo "screenshots: the log gave $made pictures, not ${#names[@]}" >&2; exit 1; }
for i in "${!names[@]}"; do
    cp "$out/mark-00$((i + 1)).png" "$shots/${names[$i]}.png"
    echo "screenshots: $shots/${names[$i]}.png"
done
