#!/usr/bin/env bash
# Whole-process figures of the built game on a 1024x768 Xvfb: start to first present, idle CPU while the
# intro waits for a press, and peak memory. Usage: process_bench.sh PATH/TO/zorvane
# Goals: start to first present < 150 ms, idle < 0.5 % of a core, peak RSS < 60 MB.
set -u
BIN=${1:?usage: process_bench.sh PATH/TO/zorvane}
IDLE_SECONDS=${IDLE_SECONDS:-10}
die() { echo "process bench: $*" >&2; exit 1; }
command -v Xvfb >/dev/null || die "Xvfb is not installed"
[ -x "$BIN" ] || die "$BIN is not an executable"

TEST_NAME="process bench"
. "$(dirname "$0")/../tests/window/lib.sh"
start_xvfb
private_home

# The game's first-present trace line, waited for up to 5 s; nothing if none came.
first_present() {
    for _ in $(seq 100); do grep -q '^first-present ' "$WORK/game.log" && break; sleep 0.05; done
    sed -n 's/^first-present //p' "$WORK/game.log" | head -1
}

# Warm the file cache so the figure is the program's, not the disk's.
"$BIN" --help >/dev/null

export ZORVANE_TRACE_FIRST_PRESENT=1 GAME_AUDIO=${BENCH_AUDIODRIVER:-dummy}
start=$(date +%s.%N)
start_game "$BIN"
present=$(first_present)
[ -n "$present" ] || die "no first present seen: $(tail -2 "$WORK/game.log")"
first_ms=$(echo "($present - $start) * 1000" | bc -l)
# Where the start-up time goes: each stage's share, from the game's own trace lines.
stages=""; prev=$start
for stage in main video-ready window-open audio-open form-created first-present; do
    t=$(sed -n "s/^$stage //p" "$WORK/game.log" | head -1)
    [ -n "$t" ] || continue
    stages+=$(printf '%s %.0f  ' "$stage" "$(echo "($t - $prev) * 1000" | bc -l)")
    prev=$t
done

# The dedication lasts 5 s; from then on the intro waits for a press with no timer running.
sleep 6
game_alive || die "the game ended early"
ticks=$(getconf CLK_TCK)
cpu() { awk '{ print $14 + $15 }' "/proc/$GPID/stat"; }
c0=$(cpu); t0=$(date +%s.%N)
sleep "$IDLE_SECONDS"
c1=$(cpu); t1=$(date +%s.%N)
idle_pct=$(echo "($c1 - $c0) / $ticks / ($t1 - $t0) * 100" | bc -l)
hwm_kb=$(awk '/^VmHWM:/ { print $2 }' "/proc/$GPID/status")

close_game 2>/dev/null

# The same start in a window: without a window manager (as here) SDL waits 100 ms for one to confirm
# full screen, a wait a desktop does not have.
start=$(date +%s.%N)
start_game "$BIN" --window
present=$(first_present)
window_ms=$([ -n "$present" ] && echo "($present - $start) * 1000" | bc -l || echo 0)
close_game 2>/dev/null

printf 'start to first present: %6.1f ms   (goal < 150)\n' "$first_ms"
printf '  by stage (ms):        %s\n' "$stages"
printf 'the same, --window:     %6.1f ms\n' "$window_ms"
printf 'idle CPU over %ss:     %6.2f %% of a core (goal < 0.5)\n' "$IDLE_SECONDS" "$idle_pct"
printf 'peak RSS (VmHWM):       %6.1f MB   (goal < 60)\n' "$(echo "$hwm_kb / 1024" | bc -l)"
