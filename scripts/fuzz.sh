#!/usr/bin/env bash
# Fuzzes every parser of outside input (the targets in tests/fuzz/) with clang's libFuzzer.
#
#   scripts/fuzz.sh --check        what the test command runs: every committed corpus file, then a short run
#                                  with a fixed seed and a fixed number of inputs, the same on every machine
#   scripts/fuzz.sh [SECONDS]      a campaign: all targets side by side for SECONDS each (default 600), with
#                                  random seeds; prints runs and crashes per target
#
# A crash input goes to build/fuzz/crashes/TARGET/; minimise it (TARGET -minimize_crash=1 -runs=10000 FILE),
# commit it to tests/fuzz/corpus/TARGET/ and add a unit test for it, so it stays checked for good.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/fuzz"
mode=${1:-600}

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORVANE_FUZZ=ON \
    -DZORVANE_TESTS=ON >/dev/null
targets=$(cd "$root/tests/fuzz" && ls ./*.cpp | sed 's#^\./##; s/\.cpp$//')
# shellcheck disable=SC2086
cmake --build "$build" -j"$(nproc)" --target $targets

# A fresh copy of the committed corpus, so what one run found never changes the next one.
fresh_corpus() {
    rm -rf "$build/corpus-$1"
    mkdir -p "$build/corpus-$1"
    [ -d "$root/tests/fuzz/corpus/$1" ] && cp -r "$root/tests/fuzz/corpus/$1/." "$build/corpus-$1/"
    return 0
}

if [ "$mode" = --check ]; then
    # Side by side: each run is one process with its own seed and corpus, so the order changes nothing.
    declare -A runs
    for name in $targets; do
        fresh_corpus "$name"
        "$build/tests/$name" -seed=1 -runs=20000 -print_final_stats=1 "$build/corpus-$name" \
            >"$build/$name.log" 2>&1 &
        runs[$name]=$!
    done
    status=0
    for name in $targets; do
        echo "-- $name: $(find "$root/tests/fuzz/corpus/$name" -type f 2>/dev/null | wc -l) corpus files, then 20000 inputs from seed 1"
        if wait "${runs[$name]}"; then
            grep -E '^stat::number_of_executed_units' "$build/$name.log" || true
        else
            tail -n 40 "$build/$name.log"
            status=1
        fi
    done
    exit "$status"
fi

case $mode in *[!0-9]* | '') echo "usage: scripts/fuzz.sh --check | [SECONDS]" >&2; exit 2 ;; esac
pids=()
for name in $targets; do
    fresh_corpus "$name"
    mkdir -p "$build/crashes/$name"
    "$build/tests/$name" -max_total_time="$mode" -print_final_stats=1 -artifact_prefix="$build/crashes/$name/" \
        -fork="${FUZZ_JOBS:-2}" -ignore_crashes=1 "$build/corpus-$name" >"$build/$name.log" 2>&1 &
    pids+=($!)
done
for p in "${pids[@]}"; do wait "$p" || true; done
printf '%-22s %12s %8s\n' target runs crashes
for name in $targets; do
    runs=$(grep -oE '#[0-9]+' "$build/$name.log" | tail -n 1 | tr -d '#')
    crashes=$(find "$build/crashes/$name" -type f | wc -l)
    printf '%-22s %12s %8s\n' "$name" "${runs:-?}" "$crashes"
done
