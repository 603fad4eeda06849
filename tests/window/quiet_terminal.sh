#!/usr/bin/env bash
# The game natively on Wayland (sway, headless, drawing in software as on a machine without a GPU): the
# graphics libraries' attempts at the drivers that are not there reach no terminal; the game's own trace of
# its presents still does.
# Usage: quiet_terminal.sh PATH/TO/zorvane
set -u
TEST_NAME="window quiet_terminal"
BIN=${1:?usage: quiet_terminal.sh PATH/TO/zorvane}
. "$(dirname "$0")/lib.sh"
need sway setpriv
[ -x "$BIN" ] || fail "$BIN is not an executable"
shared_memory_for nobody "$0" "$@"

SWAYPID=""
trap 'rc=$?; end_process "$GPID"; end_process "$SWAYPID"; cleanup $rc' EXIT

# Run by root (as CI runs it), the compositor and the game run as nobody, a desktop's user: sway before 1.8
# will not run as root.
export XDG_RUNTIME_DIR="$WORK/runtime"
mkdir -p "$XDG_RUNTIME_DIR"
private_home
export HOME="$WORK/home"  # nothing of the user who runs the tests: their faces, their caches
mkdir -p "$HOME"
as_user=()
if [ "$(id -u)" = 0 ] && id nobody >/dev/null 2>&1; then
    chmod 755 "$WORK"
    chown "$(id -u nobody):$(id -g nobody)" "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME" "$HOME"
    as_user=(setpriv --reuid="$(id -u nobody)" --regid="$(id -g nobody)" --clear-groups)
fi
chmod 700 "$XDG_RUNTIME_DIR"
printf 'output HEADLESS-1 resolution 1024x768\nxwayland disable\n' >"$WORK/sway.conf"
chmod 644 "$WORK/sway.conf"
WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 "${as_user[@]}" \
    sway -c "$WORK/sway.conf" >"$WORK/sway.log" 2>&1 &
SWAYPID=$!
for _ in $(seq 100); do
    [ -S "$XDG_RUNTIME_DIR/wayland-1" ] && break
    kill -0 "$SWAYPID" 2>/dev/null || break
    sleep 0.1
done
# A container may have no user to give it.
[ -S "$XDG_RUNTIME_DIR/wayland-1" ] ||
    { echo "$TEST_NAME: skipped, sway did not start: $(grep -m1 ERROR "$WORK/sway.log")" >&2; exit 77; }

export WAYLAND_DISPLAY=wayland-1 SDL_VIDEODRIVER=wayland ZORVANE_TRACE_PRESENTS=1
unset DISPLAY
start_game "${as_user[@]}" "$BIN"
wait_presents 0 20 || fail "no present within 20 s: $(tail -3 "$WORK/game.log")"
kill -TERM "$GPID"
wait_game_end 10 || fail "the game still ran 10 s after SIGTERM"
[ "$GAME_RC" = 0 ] || fail "the game exited with $GAME_RC: $(tail -3 "$WORK/game.log")"
others=$(grep -v '^present ' "$WORK/game.log")
[ -z "$others" ] || fail "stderr holds more than the game's trace: $(head -3 <<<"$others" | tr '\n' '|')"
echo "$TEST_NAME: ok"
