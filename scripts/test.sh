#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: the suite, clang-tidy over the game's own code, the
# suite again under AddressSanitizer and UndefinedBehaviorSanitizer, and each fuzz target for a short while.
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

echo "== sanitizers"
cmake -S "$root" -B "$root/build/asan" -DCMAKE_BUILD_TYPE=Debug -DZORVANE_SANITIZE=ON -DZORVANE_WERROR=ON >/dev/null
cmake --build "$root/build/asan" -j"$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 LSAN_OPTIONS=suppressions="$root/tests/lsan.supp" \
  ctest --test-dir "$root/build/asan" -j"$jobs" --output-on-failure -E '^window_'

echo "== fuzz"
CC=clang CXX=clang++ cmake -S "$root" -B "$root/build/fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZORVANE_FUZZ=ON -DZORVANE_TESTS=ON >/dev/null
cmake --build "$root/build/fuzz" -j"$jobs" --target $(cd "$root/tests/fuzz" && ls *.cpp | sed 's/\.cpp$//')
for src in "$root"/tests/fuzz/*.cpp; do
  name=$(basename "$src" .cpp)
  corpus="$root/build/fuzz/corpus-$name"
  mkdir -p "$corpus"
  [ -d "$root/tests/fuzz/corpus/$name" ] && cp -r "$root/tests/fuzz/corpus/$name/." "$corpus/"
  echo "-- $name"
  "$root/build/fuzz/tests/$name" -max_total_time="${FUZZ_SECONDS:-20}" -print_final_stats=0 "$corpus" 2>&1 | tail -n 2
done
echo "== all tests passed"
