#!/usr/bin/env bash
# Whole-process figures of the built game beside a bare SDL2 program (bench/floor.cpp), measured in the same
# run: start to first present (min and median of STARTS starts each, the two taking turns), wake-ups and CPU
# while nothing happens (the intro, the main menu, a game with no input), the opening zoom's duration and
# CPU, and peak memory; the figures that grow with the screen again at each display size of SIZES.
# Usage: process_bench.sh PATH/TO/zorvane [PATH/TO/zorvane_floor]
# The display is $DISPLAY when set (measured at its own size); otherwise an Xvfb of our own at each size of
# SIZES (default 1024x768 1920x1080 2560x1440 3840x2160), the starts without a window manager and then with
# openbox (when installed) at the first size. The sound goes through SDL's disk driver into /dev/null: a real
# audio path with its own thread, as a sound card has (BENCH_AUDIODRIVER names another driver).
# Goals: first present, median: <= 60 ms without a window manager, <= 45 ms with openbox; idle on the main
# menu <= 2 wake-ups a second and <= 0.05 % of a core; a game with no input <= 0.2 % and <= 8 wake-ups a
# second at 1024x768, at most 1.5 times that at every size; the zoom 0.6 to 0.9 s at every size; peak RSS
# <= 25 MB.
set -u
BIN=${1:?usage: process_bench.sh PATH/TO/zorvane [PATH/TO/zorvane_floor]}
FLOOR=${2:-$(dirname "$BIN")/bench/zorvane_floor}
STARTS=${STARTS:-10}
IDLE_SECONDS=${IDLE_SECONDS:-10}
GAME_SECONDS=${GAME_SECONDS:-8}  # a game left alone ends once its energy is spent
die() { echo "process bench: $*" >&2; exit 1; }
[ -x "$BIN" ] || die "$BIN is not an executable"
[ -x "$FLOOR" ] || die "$FLOOR is not an executable (build with -DZORVANE_BENCH=ON)"
BIN=$(realpath "$BIN") FLOOR=$(realpath "$FLOOR")
for tool in bc xdotool; do command -v "$tool" >/dev/null || die "$tool is not installed"; done

TEST_NAME="process bench"
GIVEN_DISPLAY=${DISPLAY:-}
. "$(dirname "$0")/../tests/window/lib.sh"
WM_PID=""
trap '[ -n "$WM_PID" ] && kill "$WM_PID" 2>/dev/null; cleanup' EXIT
SIZES=${SIZES:-1024x768 1920x1080 2560x1440 3840x2160}
if [ -n "$GIVEN_DISPLAY" ]; then
    export DISPLAY=$GIVEN_DISPLAY LANG=C.UTF-8 LC_ALL=C.UTF-8
    SIZES=$(xdpyinfo 2>/dev/null | awk '/dimensions:/ { print $2 }')
    [ -n "$SIZES" ] || die "xdpyinfo does not tell the size of $DISPLAY"
else
    command -v Xvfb >/dev/null || die "no DISPLAY, and Xvfb is not installed"
    read -r first _ <<<"$SIZES"
    start_xvfb "$first"
fi
private_home
# No music.mid or faces from wherever the script was started.
cd "$WORK" || die "no working folder"
export ZORVANE_TRACE_FIRST_PRESENT=1 GAME_AUDIO=${BENCH_AUDIODRIVER:-disk} SDL_DISKAUDIOFILE=/dev/null

now() { date +%s.%N; }
ms() { echo "($1 - $2) * 1000" | bc -l; }

# A stage's wall-clock time from the program's trace lines, waited for up to 5 s; nothing if none came.
traced() {
    for _ in $(seq 100); do grep -q "^$1 " "$WORK/game.log" && break; sleep 0.05; done
    sed -n "s/^$1 //p" "$WORK/game.log" | head -1
}

# min and median of the numbers on stdin, one a line.
min_median() { sort -g | awk '{ v[NR] = $1 } END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2;
    printf "%.0f %.0f\n", v[1], m }'; }

# One start of a program to its first present, in ms; the game's stages go to $WORK/stages.
GAME_STAGES="main video-ready window-open audio-open form-created first-present"
one_start() {
    local start present prev t stage
    start=$(now)
    start_game "$1"
    present=$(traced first-present)
    [ -n "$present" ] || die "no first present from $1: $(tail -2 "$WORK/game.log")"
    if [ "$1" = "$BIN" ]; then
        prev=$start
        for stage in $GAME_STAGES; do
            t=$(sed -n "s/^$stage //p" "$WORK/game.log" | head -1)
            [ -n "$t" ] || continue
            printf '%s %s\n' "$stage" "$(ms "$t" "$prev")" >>"$WORK/stages"
            prev=$t
        done
    fi
    close_game 5 >/dev/null 2>&1 || { kill -9 "$GPID"; GPID=""; }
    ms "$present" "$start"
    sleep 0.2
}

# STARTS starts of the game and of the floor, taking turns; prints one line of the table.
starts() {
    local i
    : >"$WORK/game.ms"; : >"$WORK/floor.ms"; : >"$WORK/stages"
    "$BIN" --help >/dev/null; "$FLOOR" --help >/dev/null 2>&1 & sleep 0.3; kill $! 2>/dev/null  # warm the cache
    for i in $(seq "$STARTS"); do
        one_start "$BIN" >>"$WORK/game.ms"
        one_start "$FLOOR" >>"$WORK/floor.ms"
    done
    read -r gmin gmed < <(min_median <"$WORK/game.ms")
    read -r fmin fmed < <(min_median <"$WORK/floor.ms")
    printf '%-34s %4s / %4s ms   %4s / %4s ms   %5.2f\n' "$1" "$gmin" "$gmed" "$fmin" "$fmed" \
        "$(echo "$gmed / $fmed" | bc -l)"
    local stage line=""
    for stage in $GAME_STAGES; do
        line+=$(grep "^$stage " "$WORK/stages" | awk '{ print $2 }' | min_median |
            awk -v s="$stage" '{ printf "%s %s  ", s, $2 }')
    done
    printf '  the game by stage, medians (ms): %s\n' "$line"
}

# Wake-ups (voluntary context switches of every thread) and CPU of the running program over $1 seconds.
wakeups() {
    cat /proc/"$GPID"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ { s += $2 } END { print s + 0 }'
}
# CPU time of every thread in ns (the scheduler's own count: the tick counts of /proc/PID/stat are 10 ms
# coarse, a quarter of what a quiet game spends in 8 s).
cpu_ns() { cat /proc/"$GPID"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%.0f\n", s }'; }
idle() {
    local w0 c0 t0 w1 c1 t1
    w0=$(wakeups); c0=$(cpu_ns); t0=$(now)
    sleep "$2"
    w1=$(wakeups); c1=$(cpu_ns); t1=$(now)
    printf '%-34s %6.1f wake-ups/s   %5.2f %% of a core\n' "$1" "$(echo "($w1 - $w0) / ($t1 - $t0)" | bc -l)" \
        "$(echo "($c1 - $c0) / 1000000000 / ($t1 - $t0) * 100" | bc -l)"
}
hwm_mb() { awk '/^VmHWM:/ { printf "%.1f", $2 / 1024 }' "/proc/$GPID/status"; }

echo "first present, min / median of $STARTS: the game        the bare program   ratio of medians"
if [ -n "$GIVEN_DISPLAY" ]; then
    starts "full screen, display $DISPLAY"
else
    starts "full screen, no window manager"
    if command -v openbox >/dev/null; then
        openbox >/dev/null 2>&1 &
        WM_PID=$!
        sleep 1
        starts "full screen, openbox"
        kill "$WM_PID"; wait "$WM_PID" 2>/dev/null; WM_PID=""
        sleep 0.3
    fi
fi

# Surface (x, y) to where the full-screen picture shows it, with the pointer moved there.
point() { xdotool mousemove "$(sx "$1")" "$(sy "$2")"; }
# The times of the game's presents, from its trace, after the first $1 of them.
presents_after() { awk -v skip="$1" '/^present / && ++n > skip { print $3 }' "$WORK/game.log"; }
present_count() { grep -c '^present ' "$WORK/game.log"; }

# The zoom into the main menu from the intro: from the first present after the press to the last one before
# the presents stop (the menu's), and the game's CPU from the press to then.
zoom() {
    local before c0 c1 n last
    before=$(present_count)
    c0=$(cpu_ns)
    point 512 400
    xdotool click 1
    last=-1
    for _ in $(seq 100); do
        sleep 0.3
        n=$(present_count)
        [ "$n" -gt $(( before + 40 )) ] && [ "$n" = "$last" ] && break
        last=$n
    done
    c1=$(cpu_ns)
    read -r frames seconds < <(presents_after "$before" | awk '{ t[++k] = $1 } END { printf "%d %.3f\n", k, t[k] - t[1] }')
    printf '%-34s %6.2f s over %d presents   %5.0f ms of CPU\n' "the zoom into the main menu" "$seconds" \
        "$frames" "$(echo "($c1 - $c0) / 1000000" | bc -l)"
}

# The bare program: idle, then N whole pictures sent through its renderer one after another.
floor_figures() {
    start_game "$FLOOR"
    sleep 2
    idle "the bare program, idle" "$IDLE_SECONDS"
    floor_mb=$(hwm_mb)
    close_game 5 >/dev/null 2>&1
    start_game "$FLOOR" --frames 43
    for _ in $(seq 100); do grep -q '^frames ' "$WORK/game.log" && break; sleep 0.1; done
    read -r _ n wall cpu < <(grep '^frames ' "$WORK/game.log")
    printf '%-34s %6.2f s over %d presents   %5.0f ms of CPU\n' "the bare program, whole pictures" "$wall" "$n" "$cpu"
    close_game 5 >/dev/null 2>&1
}

# The game: the intro, the zoom, the main menu, then a game with no input; idle figures at the first size
# only, the ones that grow with the screen at every size.
game_figures() {
    ZORVANE_TRACE_PRESENTS=1 start_game "$BIN"
    sleep 7  # the dedication lasts 5 s; then the intro waits for a press with no timer running
    game_alive || die "the game ended early: $(tail -2 "$WORK/game.log")"
    [ "${1:-}" = all ] && idle "the intro" "$IDLE_SECONDS"
    zoom
    point 40 740                        # off every button
    sleep 2                             # the last sound and the quiet moment after it
    [ "${1:-}" = all ] && idle "the main menu" "$IDLE_SECONDS"
    point 512 400
    xdotool click 1                     # "НАЧАТЬ ИГРУ"
    sleep 0.7
    xdotool type --delay 100 "иван"
    point 774 700
    xdotool click 1                     # OK: the game starts
    sleep 0.3
    point 40 40                         # out of the way, and no more input
    idle "a game with no input" "$GAME_SECONDS"
    game_mb=$(hwm_mb)
    close_game 5 >/dev/null 2>&1
}

first=1
for size in $SIZES; do
    if [ -z "$GIVEN_DISPLAY" ] && [ "$first" = 0 ]; then
        stop_xvfb
        start_xvfb "$size"
    fi
    layout "${size%x*}" "${size#*x}"
    echo
    echo "$size, full screen, no window manager; over ${IDLE_SECONDS}s idle, ${GAME_SECONDS}s of a game;" \
        "sound through SDL_AUDIODRIVER=$GAME_AUDIO:"
    floor_figures
    if [ "$first" = 1 ]; then game_figures all; else game_figures; fi
    if [ "$first" = 1 ]; then
        printf 'peak RSS (VmHWM), over a menu visit and a game: %s MB; the bare program: %s MB\n' "$game_mb" "$floor_mb"
    fi
    first=0
done
