#!/usr/bin/env bash
# Record and replay: the game played for real under Xvfb with --record (xdotool moves, a press on the
# intro, an F12 mark), then the log replayed headless with --dump. The mark's picture must equal the
# screenshot taken at that moment, and the log must read back without a bad line.
# Usage: record_replay.sh PATH/TO/zorvane
set -u
BIN=${1:?usage: record_replay.sh PATH/TO/zorvane}
TEST_NAME="record/replay"
. "$(dirname "$0")/lib.sh"
need_tools compare
[ -x "$BIN" ] || fail "$BIN is not an executable"

start_xvfb
start_game "$BIN" --record "$WORK/run.log"
wait_shot "$WORK/first.png" 10 dedication_shown || fail "no dedication: $(tail -2 "$WORK/game.log")"
xdotool mousemove 100 100
zoom_to_menu 500 400           # the dedication gives way to the intro after 5 s; the press zooms
xdotool mousemove 400 450      # over the menu's buttons
slot1_lit() { near "$1" 263 437 255 255 0; }
wait_shot "$WORK/shot.png" 5 slot1_lit || fail "the move onto slot 1 did not light it"
xdotool key F12
# The mark leaves the picture as it is; a move onto slot 2 after it shows that the game has taken the key.
xdotool mousemove 400 510
slot2_lit() { near "$1" 243 497 255 255 0; }
wait_shot "$WORK/after.png" 5 slot2_lit || fail "the move onto slot 2 did not light it"
close_game
[ "$GAME_RC" = 0 ] || fail "the recorded run exited with $GAME_RC: $(tail -2 "$WORK/game.log")"
grep -q ' down 1 500 400$' "$WORK/run.log" || fail "the press is not in the log"
grep -q ' mark$' "$WORK/run.log" || fail "the mark is not in the log"
[ "$(grep -v '^#' "$WORK/run.log" | head -1)" = "version 1" ] || fail "the log does not start with its version line"

"$BIN" --replay "$WORK/run.log" --dump "$WORK/dump" 2>"$WORK/replay.log" || fail "the replay failed"
grep -q 'line skipped' "$WORK/replay.log" && fail "the replay found bad lines: $(grep -m1 skipped "$WORK/replay.log")"
lit=$(count_bright "$WORK/shot.png" 20%)
[ "$lit" -gt 5000 ] || fail "the screen is nearly black at the mark ($lit lit pixels): the menu did not show"
[ -f "$WORK/dump/mark-001.png" ] || fail "the replay wrote no mark picture"
diff=$(differing "$WORK/shot.png" "$WORK/dump/mark-001.png" 3%)
[ "$diff" = 0 ] || fail "the replayed mark differs from the screen in $diff pixels"
echo "record/replay: ok ($(grep -c . "$WORK/run.log") log lines, mark identical to the screen)"
