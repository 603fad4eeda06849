#!/usr/bin/env bash
# Runs clang-tidy (settings in .clang-tidy) over the game's own sources; any finding fails the run.
# Usage: scripts/lint.sh [build folder with compile_commands.json, default build/test]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/test}
[ -f "$build/compile_commands.json" ] || cmake -S "$root" -B "$build" >/dev/null
# The unversioned name where the clang-tidy package gives it, else the newest versioned one.
tidy=$(command -v run-clang-tidy || find /usr/bin -name 'run-clang-tidy-[0-9]*' | sort -V | tail -n 1)
[ -n "$tidy" ] ||
  { echo "lint: run-clang-tidy not found (Debian package clang-tidy)" >&2; exit 2; }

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
