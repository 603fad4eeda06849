#!/usr/bin/env bash
# Remakes the README's screenshots in docs/screenshots by replaying the input log there headless: one picture
# at each of its marks, named in order intro, menu, game and table.
# Usage: scripts/screenshots.sh [PATH/TO/zorvane, default: build/release/zorvane, built as scripts/play.sh does]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-}
if [ -z "$bin" ]; then
    cmake -S "$root" -B "$root/build/release" -DCMAKE_BUILD_TYPE=Release -DZORVANE_TESTS=OFF >/dev/null
    cmake --build "$root/build/release" -j"$(nproc)" --target zorvane
    bin=$root/build/release/zorvane
fi
shots=$root/docs/screenshots
names=(intro menu game table)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$bin" --replay "$shots/tour.log" --dump "$out"
made=$(ls "$out" | wc -l)
[ "$made" = ${#names[@]} ] || { echo "screenshots: the log gave $made pictures, not ${#names[@]}" >&2; exit 1; }
for i in "${!names[@]}"; do
    cp "$out/mark-00$((i + 1)).png" "$shots/${names[$i]}.png"
    echo "screenshots: $shots/${names[$i]}.png"
done
