#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Extra arguments go to the game (e.g. --window).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build/release" -DCMAKE_BUILD_TYPE=Release -DZORVANE_TESTS=OFF >/dev/null
cmake --build "$root/build/release" -j"$(nproc)"
cd "$root/assets/music"  # the shipped tune is picked up as music.mid from the working folder
exec "$root/build/release/zorvane" "$@"
