#!/usr/bin/env bash
# Real-window smoke test: the built game full screen on a 1024x768 Xvfb, checked on a screenshot against the
# same moment of a headless replay (so full screen must map the surface 1:1), then closed cleanly.
# Usage: smoke.sh PATH/TO/zorvane
set -u
BIN=${1:?usage: smoke.sh PATH/TO/zorvane}
fail() { echo "window smoke: FAIL: $*" >&2; exit 1; }
for tool in Xvfb import compare identify convert; do
    command -v "$tool" >/dev/null || { echo "window smoke: skipped, $tool not installed" >&2; exit 77; }
done
[ -x "$BIN" ] || fail "$BIN is not an executable"

WORK=$(mktemp -d /tmp/zorvane-smoke-XXXXXX)
XPID=""; GPID=""
cleanup() {
    [ -n "$GPID" ] && kill "$GPID" 2>/dev/null
    [ -n "$XPID" ] && kill "$XPID" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT

# A free display number, chosen by the server itself.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$WORK/display" 2>"$WORK/xvfb.log" &
XPID=$!
for _ in $(seq 50); do [ -s "$WORK/display" ] && break; sleep 0.1; done
[ -s "$WORK/display" ] || fail "Xvfb did not start: $(tail -1 "$WORK/xvfb.log")"
export DISPLAY=":$(head -1 "$WORK/display")"

# The player's own settings stay untouched.
export XDG_CONFIG_HOME="$WORK/config"
mkdir -p "$XDG_CONFIG_HOME"
SDL_AUDIODRIVER=dummy "$BIN" 2>"$WORK/game.log" &
GPID=$!
sleep 1.5
kill -0 "$GPID" 2>/dev/null || fail "the game ended early: $(tail -3 "$WORK/game.log")"
import -window root "$WORK/shot.png" 2>/dev/null || fail "no screenshot"
size=$(identify -format '%wx%h' "$WORK/shot.png")
[ "$size" = 1024x768 ] || fail "screenshot is $size, not 1024x768"

# The headless run's first present is the same dedication picture.
printf 'seed 1\n100 end\n' >"$WORK/first.log"
"$BIN" --replay "$WORK/first.log" --dump "$WORK/dump" 2>/dev/null || fail "replay for the reference failed"
[ -f "$WORK/dump/000001.png" ] || fail "replay wrote no first frame"
# RGB565 comes back with its low bits filled, maybe rounded differently: allow a small difference a pixel.
diff=$(compare -metric AE -fuzz 3% "$WORK/shot.png" "$WORK/dump/000001.png" null: 2>&1)
[ "$diff" = 0 ] || fail "the screen differs from the back surface in $diff pixels (full screen not 1:1?)"

lit=$(convert "$WORK/shot.png" -crop 424x718+600+50 -threshold 50% -format '%[fx:int(mean*w*h)]' info:)
if [ "$lit" -gt 100 ]; then
    echo "window smoke: dedication picture on screen ($lit bright pixels right of x=600), mapped 1:1"
else
    echo "window smoke: black screen of the right size (no dedication picture drawn yet), mapped 1:1"
fi

# A close from the system (SIGTERM arrives as a quit) ends the game cleanly and saves the settings.
kill -TERM "$GPID"
for _ in $(seq 30); do kill -0 "$GPID" 2>/dev/null || break; sleep 0.1; done
kill -0 "$GPID" 2>/dev/null && fail "the game did not end on a close"
wait "$GPID"; rc=$?; GPID=""
[ "$rc" = 0 ] || fail "the game exited with $rc: $(tail -3 "$WORK/game.log")"
[ -f "$XDG_CONFIG_HOME/zorvane/settings.reg" ] || fail "closing did not save the settings"
echo "window smoke: ok"
