#!/usr/bin/env bash
# Record and replay: the game played for real under Xvfb with --record (xdotool moves, a press on the
# intro, an F12 mark), then the log replayed headless with --dump. The mark's picture must equal the
# screenshot taken at that moment, and the log must read back without a bad line.
# Usage: record_replay.sh PATH/TO/zorvane
set -u
BIN=${1:?usage: record_replay.sh PATH/TO/zorvane}
fail() { echo "record/replay: FAIL: $*" >&2; exit 1; }
for tool in Xvfb xdotool import compare convert; do
    command -v "$tool" >/dev/null || { echo "record/replay: skipped, $tool not installed" >&2; exit 77; }
done
[ -x "$BIN" ] || fail "$BIN is not an executable"

WORK=$(mktemp -d /tmp/zorvane-record-XXXXXX)
XPID=""; GPID=""
cleanup() {
    [ -n "$GPID" ] && kill "$GPID" 2>/dev/null
    [ -n "$XPID" ] && kill "$XPID" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$WORK/display" 2>"$WORK/xvfb.log" &
XPID=$!
for _ in $(seq 50); do [ -s "$WORK/display" ] && break; sleep 0.1; done
[ -s "$WORK/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -1 "$WORK/display")"
export XDG_CONFIG_HOME="$WORK/config"
mkdir -p "$XDG_CONFIG_HOME"

SDL_AUDIODRIVER=dummy "$BIN" --record "$WORK/run.log" 2>"$WORK/game.log" &
GPID=$!
sleep 1
xdotool mousemove 100 100
sleep 5.5                      # the dedication gives way to the intro after 5 s
xdotool mousemove 500 400 click 1
sleep 4                        # the zoom into the main menu
xdotool mousemove 400 450      # over the menu's buttons
sleep 0.5
xdotool key F12
sleep 0.5
import -window root "$WORK/shot.png" 2>/dev/null || fail "no screenshot"
kill -TERM "$GPID"; wait "$GPID"; rc=$?; GPID=""
[ "$rc" = 0 ] || fail "the recorded run exited with $rc: $(tail -2 "$WORK/game.log")"
grep -q ' down 1 500 400$' "$WORK/run.log" || fail "the press is not in the log"
grep -q ' mark$' "$WORK/run.log" || fail "the mark is not in the log"

"$BIN" --replay "$WORK/run.log" --dump "$WORK/dump" 2>"$WORK/replay.log" || fail "the replay failed"
grep -q 'line skipped' "$WORK/replay.log" && fail "the replay found bad lines: $(grep -m1 skipped "$WORK/replay.log")"
lit=$(convert "$WORK/shot.png" -threshold 20% -format '%[fx:int(mean*w*h)]' info:)
[ "$lit" -gt 5000 ] || fail "the screen is nearly black at the mark ($lit lit pixels): the menu did not show"
[ -f "$WORK/dump/mark-001.png" ] || fail "the replay wrote no mark picture"
diff=$(compare -metric AE -fuzz 3% "$WORK/shot.png" "$WORK/dump/mark-001.png" null: 2>&1)
[ "$diff" = 0 ] || fail "the replayed mark differs from the screen in $diff pixels"
echo "record/replay: ok ($(grep -c . "$WORK/run.log") log lines, mark identical to the screen)"
