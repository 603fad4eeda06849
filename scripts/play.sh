#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Extra arguments go to the game (e.g. --window).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build/release" -DCMAKE_BUILD_TYPE=Release -DZORVANE_TESTS=OFF >/dev/null
cmake --build "$root/build/release" -j"$(nproc)"
# The build puts the shipped tune in build/release/share/zorvane/, where a data folder keeps it once installed;
# the game runs in the folder it was started from, so a face.bmp or music.mid of yours there still comes first.
export XDG_DATA_DIRS="$root/build/release/share:${XDG_DATA_DIRS:-/usr/local/share:/usr/share}"
exec "$root/build/release/zorvane" "$@"
