#!/usr/bin/env bash
# What the window sends, from the game's own trace of its presents: the zoom into the main menu takes as
# long as on a monitor (43 presents, each a refresh, about 0.72 s at 60 Hz) also where the renderer does not
# wait for the vertical blank (the software one, as under Xvfb); a mouse move that leaves the picture as it
# was sends nothing.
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
sent() { grep -c '^present ' "$WORK/game.log"; }
before=$(sent)
xdotool mousemove 500 300 click 1
wait_shot "$WORK/menu.png" 5 menu_shown || fail "no main menu after the zoom"
zoomed=$(sent)  # the menu's present is the last until the mouse moves

# Onto slot 0; then moves inside it redraw its look unchanged, and the move onto slot 1 changes the picture.
xdotool mousemove 420 400
slot0_lit() { near "$1" 243 377 255 255 0; }
wait_shot "$WORK/slot0.png" 3 slot0_lit || fail "the move onto slot 0 did not light it"
atMenu=$(sent)
for x in 460 520 600 640; do xdotool mousemove "$x" 400; done
xdotool mousemove 600 450
slot1_lit() { near "$1" 263 437 255 255 0; }
wait_shot "$WORK/slot1.png" 3 slot1_lit || fail "the move onto slot 1 did not light it"
close_game 3 || fail "the game did not end on a close"
moved=$(( $(sent) - atMenu ))
[ "$moved" = 1 ] || fail "five moves, one of them onto another button, sent $moved presents, not 1"

# From the first present after the press (a zoom frame) to the last (the menu): the zoom's refreshes. The
# first frame is the intro's picture again, so it may send nothing.
read -r frames seconds < <(awk -v skip="$before" -v last="$zoomed" '/^present / && ++n > skip && n <= last { t[++k] = $3 }
    END { printf "%d %.3f\n", k, t[k] - t[1] }' "$WORK/game.log")
[ "$frames" -ge 42 ] || fail "only $frames presents sent after the press"
awk -v s="$seconds" 'BEGIN { exit !(s >= 0.6 && s <= 0.9) }' ||
    fail "the zoom took $seconds s over $frames presents, not 0.6 to 0.9 s"
echo "$TEST_NAME: the zoom took $seconds s over $frames presents: ok"
