#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: the suite, clang-tidy over the game's own code, the
# Debian package built and checked, the suite again under AddressSanitizer and UndefinedBehaviorSanitizer,
# and each fuzz target over its committed corpus and a short fixed-seed run.
#
# The steps are independent of one another but for the suite's build, which lint reads, so they run side by
# side, each into its own log under build/steps/; the logs are printed whole, in a fixed order, as each
# step ends. The first failing step's log is the one to read: the run fails at the end, having run them all.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
"$root/scripts/install-deps.sh" --test
export SDL_AUDIODRIVER=dummy
steps="$root/build/steps"
rm -rf "$steps"
mkdir -p "$steps"

# Each step's own commands, run with set -e in a subshell of their own: the first that fails ends the step.
step_build() {
  cmake -S "$root" -B "$root/build/test" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORVANE_WERROR=ON >/dev/null
  cmake --build "$root/build/test" -j"$jobs"
}
step_test() {
  ctest --test-dir "$root/build/test" -j"$jobs" --output-on-failure
}
step_lint() {
  "$root/scripts/lint.sh" "$root/build/test"
}
step_package() {
  "$root/scripts/package.sh"
}
step_sanitizers() {
  cmake -S "$root" -B "$root/build/asan" -DCMAKE_BUILD_TYPE=Debug -DZORVANE_SANITIZE=ON -DZORVANE_WERROR=ON >/dev/null
  cmake --build "$root/build/asan" -j"$jobs"
  # print_suppressions=0: the count of the libraries' suppressed leaks would otherwise stand in the program's
  # stderr, which the command-line test compares line for line.
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  LSAN_OPTIONS=suppressions="$root/tests/lsan.supp":print_suppressions=0 \
    ctest --test-dir "$root/build/asan" -j"$jobs" --output-on-failure -E '^window_'
}
step_fuzz() {
  "$root/scripts/fuzz.sh" --check
}

started=$(date +%s)
declare -A pid
start() {  # STEP: runs step_STEP in the background, its output and its time in build/steps/STEP.*
  (
    from=$(date +%s)
    trap 'echo "$(( $(date +%s) - from ))" >"$steps/$1.seconds"' EXIT
    "step_$1" >"$steps/$1.log" 2>&1
  ) &
  pid[$1]=$!
}
failed=()
finish() {  # STEP: waits for it, then prints its log
  local status=0
  wait "${pid[$1]}" || status=$?
  echo "== $1 ($(cat "$steps/$1.seconds" 2>/dev/null || echo '?') s)"
  cat "$steps/$1.log"
  if [ "$status" -ne 0 ]; then
    echo "== $1 FAILED (exit $status)"
    failed+=("$1")
  fi
}

# The builds of their own start at once; lint and the suite wait for the suite's build.
start build
start package
start sanitizers
start fuzz
finish build
if [ ${#failed[@]} -eq 0 ]; then
  start test
  start lint
  finish test
  finish lint
fi
finish package
finish sanitizers
finish fuzz

echo "== $(( $(date +%s) - started )) s in all"
if [ ${#failed[@]} -ne 0 ]; then
  # Again at the very end, where a reader that keeps only the last lines of a long run still sees them: what
  # each failed step has to say (for the suite, each failed test's output and ctest's list; else its last lines).
  for step in "${failed[@]}"; do
    echo "== the end of $step's log (all of it is above, and in build/steps/$step.log)"
    if grep -q '^The following tests FAILED' "$steps/$step.log"; then
      # Each failed test's own output (up to 60 lines), then ctest's list.
      awk '/^[0-9]+% tests passed/ { exit }
           /^ *Start +[0-9]+:/ { show = 0 }
           /^ *[0-9]+\/[0-9]+ Test +#/ { show = /\*\*\*(Failed|Timeout|Exception|Not Run)| Not Run /; n = 0 }
           show && n++ < 60' "$steps/$step.log"
      sed -n '/^The following tests FAILED/,$p' "$steps/$step.log"
    else
      tail -n 30 "$steps/$step.log"
    fi
  done
  echo "== failed: ${failed[*]}" >&2
  exit 1
fi
echo "== all tests passed"
