#!/usr/bin/env bash
# Runs clang-tidy (settings in .clang-tidy) over the game's own sources; any finding fails the run.
# Usage: scripts/lint.sh [build folder with compile_commands.json, default build/test]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/test}
[ -f "$build/compile_commands.json" ] || cmake -S "$root" -B "$build" >/dev/null
tidy=$(command -v run-clang-tidy || command -v run-clang-tidy-14) ||
  { echo "lint: run-clang-tidy not found (Debian package clang-tidy)" >&2; exit 2; }

# app/, screens/, platform/ (with its backend and format folders) and assets/ only: the tests, the asset
# generator and the generated asset table are not held to these checks.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
"$tidy" -p "$build" -quiet '/(app|screens|platform|assets)/([^/]+/)?[^/]+\.cpp$' >"$log" 2>&1 || status=$?
files=$(grep -cE '^clang-tidy(-[0-9]+)? ' "$log" || true)
# The runner colours its output and echoes every command; keep only what clang-tidy found.
sed -r 's/\x1b\[[0-9;]*m//g' "$log" |
  grep -vE '^(clang-tidy(-[0-9]+)? |[0-9]+ warnings? (generated|treated as errors)\.?$)' || true
if [ "$files" -eq 0 ]; then
  echo "lint: no sources of ours in $build/compile_commands.json" >&2
  exit 2
fi
if [ "$status" -ne 0 ]; then
  echo "lint: clang-tidy findings in the files above ($files files checked)" >&2
  exit 1
fi
echo "lint: $files files clean"
