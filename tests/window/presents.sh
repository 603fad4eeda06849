#!/usr/bin/env bash
# What the window sends, from the game's own trace of its presents: the zoom into the main menu goes out a
# refresh a picture, as on a monitor, also where the renderer does not wait for the vertical blank (the
# software one, as under Xvfb); a mouse move that leaves the picture as it was sends nothing. How long the
# zoom takes on the wall clock is bench/zoom_bench.sh's to say.
# Usage: presents.sh PATH/TO/zorvane
set -u
TEST_NAME="window presents"
BIN=${1:?usage: presents.sh PATH/TO/zorvane}
. "$(dirname "$0")/lib.sh"
need_tools
[ -x "$BIN" ] || fail "$BIN is not an executable"

start_xvfb
ZORVANE_TRACE_PRESENTS=1 start_game "$BIN"
wait_shot "$WORK/intro.png" 10 intro_shown || fail "no intro within 10 s: $(tail -2 "$WORK/game.log")"
before=$(presents_sent)
xdotool mousemove 500 300 click 1
wait_shot "$WORK/menu.png" 5 menu_shown || fail "no main menu after the zoom"
zoomed=$(presents_sent)  # the menu's present is the last until the mouse moves

# Onto slot 0; then moves inside it redraw its look unchanged, and the move onto slot 1 changes the picture.
xdotool mousemove 420 400
slot0_lit() { near "$1" 243 377 255 255 0; }
wait_shot "$WORK/slot0.png" 3 slot0_lit || fail "the move onto slot 0 did not light it"
atMenu=$(presents_sent)
for x in 460 520 600 640; do xdotool mousemove "$x" 400; done
xdotool mousemove 600 450
slot1_lit() { near "$1" 263 437 255 255 0; }
wait_shot "$WORK/slot1.png" 3 slot1_lit || fail "the move onto slot 1 did not light it"
close_game 3 || fail "the game did not end on a close"
moved=$(( $(presents_sent) - atMenu ))
[ "$moved" = 1 ] || fail "five moves, one of them onto another button, sent $moved presents, not 1"

# From the first present after the press (a zoom frame) to the last (the menu): the zoom's refreshes. The
# first frame is the intro's picture again, so it may send nothing.
[ $(( zoomed - before )) -ge 42 ] || fail "only $(( zoomed - before )) presents sent after the press"
# The pacer puts each present at least a refresh (60 Hz: Xvfb's mode names none) after the one before, on
# the clock the trace is stamped with; a trace line comes after its picture is drawn, so the first one may
# be late by that drawing, never by more than a refresh. No upper bound: a busy machine may send later.
read -r frames span short < <(awk -v skip="$before" -v last="$zoomed" '/^present / && ++n > skip && n <= last { t[++k] = $3 }
    END { p = 1 / 60; printf "%d %.3f %.3f\n", k, t[k] - t[1], (k - 2) * p }' "$WORK/game.log")
awk -v s="$span" -v m="$short" 'BEGIN { exit !(s >= m) }' ||
    fail "the zoom's $frames presents came within $span s of the first: less than a refresh apart (at least $short s)"
echo "$TEST_NAME: the zoom's $frames presents span $span s, $short s or more as paced: ok"
