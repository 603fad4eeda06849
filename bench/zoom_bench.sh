#!/usr/bin/env bash
# How long the zoom into the main menu takes on the wall clock, from the game's own trace of its presents:
# from the first present after the press on the intro to the menu's, min and median of ZOOMS runs. Paced a
# refresh a picture, 43 presents make about 0.72 s at 60 Hz (goal: 0.6 to 0.9 s) also where the renderer
# does not wait for the vertical blank, as the software one under Xvfb does not.
# Usage: zoom_bench.sh PATH/TO/zorvane
set -u
BIN=${1:?usage: zoom_bench.sh PATH/TO/zorvane}
ZOOMS=${ZOOMS:-5}
TEST_NAME="zoom bench"
. "$(dirname "$0")/../tests/window/lib.sh"
need_tools
[ -x "$BIN" ] || fail "$BIN is not an executable"

start_xvfb
for _ in $(seq "$ZOOMS"); do
    ZORVANE_TRACE_PRESENTS=1 start_game "$BIN"
    wait_shot "$WORK/intro.png" 15 intro_shown || fail "no intro: $(tail -2 "$WORK/game.log")"
    before=$(presents_sent)
    xdotool mousemove 500 300 click 1
    wait_shot "$WORK/menu.png" 10 menu_shown || fail "no main menu after the zoom"
    zoomed=$(presents_sent)
    awk -v skip="$before" -v last="$zoomed" '/^present / && ++n > skip && n <= last { t[++k] = $3 }
        END { printf "%d %.3f\n", k, t[k] - t[1] }' "$WORK/game.log"
    close_game 3 || fail "the game did not end on a close"
done >"$WORK/zooms"
frames=$(awk '{ print $1 }' "$WORK/zooms" | sort -n | head -1)
sort -g -k2 "$WORK/zooms" | awk -v f="$frames" '{ s[NR] = $2 } END {
    m = NR % 2 ? s[(NR + 1) / 2] : (s[NR / 2] + s[NR / 2 + 1]) / 2
    printf "zoom into the main menu: min %.3f s, median %.3f s over %d runs (%d presents or more)\n", s[1], m, NR, f }'
