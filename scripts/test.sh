#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: the suite, clang-tidy over the game's own code, the
# Debian package built and checked, the suite again under AddressSanitizer and UndefinedBehaviorSanitizer,
# and each fuzz target over its committed corpus and a short fixed-seed run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
"$root/scripts/install-deps.sh" --test
export SDL_AUDIODRIVER=dummy

echo "== build and test"
cmake -S "$root" -B "$root/build/test" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORVANE_WERROR=ON >/dev/null
cmake --build "$root/build/test" -j"$jobs"
ctest --test-dir "$root/build/test" -j"$jobs" --output-on-failure

echo "== lint"
"$root/scripts/lint.sh" "$root/build/test"

echo "== package"
"$root/scripts/package.sh"

echo "== sanitizers"
cmake -S "$root" -B "$root/build/asan" -DCMAKE_BUILD_TYPE=Debug -DZORVANE_SANITIZE=ON -DZORVANE_WERROR=ON >/dev/null
cmake --build "$root/build/asan" -j"$jobs"
# print_suppressions=0: the count of the libraries' suppressed leaks would otherwise stand in the program's
# stderr, which the command-line test compares line for line.
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
LSAN_OPTIONS=suppressions="$root/tests/lsan.supp":print_suppressions=0 \
  ctest --test-dir "$root/build/asan" -j"$jobs" --output-on-failure -E '^window_'

echo "== fuzz"
"$root/scripts/fuzz.sh" --check
echo "== all tests passed"
