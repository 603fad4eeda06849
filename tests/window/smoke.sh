#!/usr/bin/env bash
# Real-window smoke test: the built game full screen on a 1024x768 Xvfb, checked on a screenshot against the
# same moment of a headless replay (so full screen must map the surface 1:1), then closed cleanly.
# Usage: smoke.sh PATH/TO/zorvane
set -u
BIN=${1:?usage: smoke.sh PATH/TO/zorvane}
TEST_NAME="window smoke"
. "$(dirname "$0")/lib.sh"
need Xvfb import compare identify convert
[ -x "$BIN" ] || fail "$BIN is not an executable"

# The headless run's presents: the dedication picture the window shows first, and the intro that follows it
# 5 s later (a loaded machine may take that long between the game's first present and a screenshot).
printf 'seed 1\n5200 end\n' >"$WORK/first.log"
"$BIN" --replay "$WORK/first.log" --dump "$WORK/dump" 2>/dev/null || fail "replay for the reference failed"
[ -f "$WORK/dump/000001.png" ] && [ -f "$WORK/dump/000002.png" ] || fail "replay wrote no dedication and intro"

start_xvfb
ZORVANE_TRACE_PRESENTS=1 start_game "$BIN"
wait_presents 0 10 || fail "the game sent no picture: $(tail -3 "$WORK/game.log")"
# Which of the two the screen shows, pixel for pixel. RGB565 comes back with its low bits filled, maybe
# rounded differently: allow a small difference a pixel.
shown_frame() { local n; for n in 000001 000002; do [ "$(differing "$1" "$WORK/dump/$n.png" 3%)" = 0 ] && echo "$n"; done; }
same_as_replay() { [ -n "$(shown_frame "$1")" ]; }
wait_shot "$WORK/shot.png" 10 same_as_replay || true
game_alive || fail "the game ended early: $(tail -3 "$WORK/game.log")"
size=$(identify -format '%wx%h' "$WORK/shot.png")
[ "$size" = 1024x768 ] || fail "screenshot is $size, not 1024x768"
frame=$(shown_frame "$WORK/shot.png")
[ -n "$frame" ] ||
    fail "the screen differs from the back surface in $(differing "$WORK/shot.png" "$WORK/dump/000001.png" 3%) pixels (full screen not 1:1?)"
lit=$(count_bright "$WORK/shot.png" 50% 424x718+600+50)
[ "$lit" -gt 100 ] || fail "the picture shown is nearly black right of x=600 ($lit bright pixels)"
echo "window smoke: the $([ "$frame" = 000001 ] && echo dedication || echo intro) on screen ($lit bright pixels right of x=600), mapped 1:1"

# A close from the system (SIGTERM arrives as a quit) ends the game cleanly and saves the settings.
close_game 3 || fail "the game did not end on a close"
[ "$GAME_RC" = 0 ] || fail "the game exited with $GAME_RC: $(tail -3 "$WORK/game.log")"
[ -f "$XDG_CONFIG_HOME/zorvane/settings.reg" ] || fail "closing did not save the settings"
echo "window smoke: ok"
