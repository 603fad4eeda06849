#!/usr/bin/env bash
# Checks the layout of every C++ file of ours against .clang-format, then runs clang-tidy (settings in
# .clang-tidy) over the game's own sources; a file clang-format would change, or any finding, fails the run.
# Usage: scripts/lint.sh [build folder with compile_commands.json, default build/test]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/test}
[ -f "$build/compile_commands.json" ] || cmake -S "$root" -B "$build" >/dev/null
# The unversioned name where the clang-tidy package gives it, else the newest versioned one.
tidy=$(command -v run-clang-tidy || find /usr/bin -name 'run-clang-tidy-[0-9]*' | sort -V | tail -n 1)
[ -n "$tidy" ] ||
  { echo "lint: run-clang-tidy not found (Debian package clang-tidy)" >&2; exit 2; }

# Every C++ file in the repository (or, outside a clone, in the tree but for build folders): the tests and
# tools are laid out as the game is.
format=$(command -v clang-format || find /usr/bin -name 'clang-format-[0-9]*' | sort -V | tail -n 1)
[ -n "$format" ] || { echo "lint: clang-format not found (Debian package clang-format)" >&2; exit 2; }
if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  sources=$(git -C "$root" ls-files '*.cpp' '*.h')
else
  sources=$(cd "$root" && find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -print | sed 's#^\./##')
fi
misplaced=$(cd "$root" && echo "$sources" | xargs "$format" --dry-run -Werror 2>&1 | grep -E ': error:' |
             sed -E 's/:[0-9]+:[0-9]+: error:.*//' | sort -u || true)
if [ -n "$misplaced" ]; then
  echo "$misplaced" | sed 's/^/lint: not laid out as .clang-format says: /'
  echo "lint: run clang-format -i on the files above" >&2
  exit 1
fi
echo "lint: $(echo "$sources" | wc -l) files laid out as .clang-format says"

# The game draws and plays its catalogue by name (assets/catalogue_pictures.h, catalogue_waves.h): an item
# given as a bare number, the last argument of a draw or the argument of a play, is refused.
numbered=$(cd "$root" && echo "$sources" | grep -E '^(app|screens|assets)/' |
           xargs grep -nE '(DXList|DXDigit|DXWeapon|DXHelp)\.(Draw|StretchDraw)\(.*, *[0-9]+\);|(PlayWave|DXWave\.Play)\( *[0-9]' ||
           true)
if [ -n "$numbered" ]; then
  echo "$numbered" | sed 's/^/lint: an item by number, not by name: /'
  exit 1
fi

# app/, screens/, platform/ (with its backend and format folders) and assets/ only: the tests, the asset
# generator and the generated asset table are not held to these checks.
log=$(mktemp)
trap 'rm -f "$log" "$log.plain"' EXIT
status=0
"$tidy" -p "$build" -quiet '/(app|screens|platform|assets)/([^/]+/)?[^/]+\.cpp$' >"$log" 2>&1 || status=$?
# The runner colours its output and echoes every command it runs, bare (version 14) or behind a progress mark
# such as "[ 1/51][0.1s] " (version 19); keep only what clang-tidy found.
cmd='^(\[ *[0-9]+/[0-9]+\](\[[0-9.]+s\])? )?clang-tidy(-[0-9]+)? '
sed -r 's/\x1b\[[0-9;]*m//g' "$log" >"$log.plain"
files=$(grep -cE "$cmd" "$log.plain" || true)
grep -vE "$cmd|^[0-9]+ warnings? (generated|treated as errors)\.?$" "$log.plain" || true
if [ "$files" -eq 0 ]; then
  echo "lint: no sources of ours in $build/compile_commands.json" >&2
  exit 2
fi
if [ "$status" -ne 0 ]; then
  echo "lint: clang-tidy findings in the files above ($files files checked)" >&2
  exit 1
fi
echo "lint: $files files clean"
