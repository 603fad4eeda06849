#!/usr/bin/env bash
# What a Wayland compositor tells the game of a minimise, natively on one of its own (sway, headless):
# nothing. The game starts full screen, asked of the compositor; a window the compositor hides (sway's
# scratchpad, its nearest to a minimise, which it reports to no one) leaves the game running, and its
# picture comes back with it; the compositor's close ends it with the settings saved. (Alt+Enter, the
# output's size and the pointer there are window_compositors_sway_wayland's.) Run by root, the compositor
# and the game run as an unprivileged user.
# Usage: wayland.sh PATH/TO/zorvane
set -u
TEST_NAME="window wayland"
BIN=${1:?usage: wayland.sh PATH/TO/zorvane}
. "$(dirname "$0")/lib.sh"
need sway swaymsg grim convert python3 setpriv
[ -x "$BIN" ] || fail "$BIN is not an executable"
shared_memory_for nobody "$0" "$@"

# Everything the compositor and the game touch, in a folder the user can reach.
chmod 755 "$WORK"
RUN="$WORK/run" HOMEDIR="$WORK/home"
mkdir -p "$RUN" "$HOMEDIR/config"
as_user=()
if [ "$(id -u)" = 0 ]; then
    chown 65534:65534 "$RUN" "$HOMEDIR" "$HOMEDIR/config"
    as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
chmod 700 "$RUN"
# The compositor's user, with the runtime folder and nothing else of ours.
user() { "${as_user[@]}" env -i PATH="$PATH" HOME="$HOMEDIR" XDG_RUNTIME_DIR="$RUN" WAYLAND_DISPLAY=wayland-1 \
    SWAYSOCK="$(ls "$RUN"/sway-ipc.* 2>/dev/null | head -1)" "$@"; }

printf 'output HEADLESS-1 resolution 1920x1080\n' >"$WORK/sway.conf"
chmod 644 "$WORK/sway.conf"
"${as_user[@]}" env -i PATH="$PATH" HOME="$HOMEDIR" XDG_RUNTIME_DIR="$RUN" WLR_BACKENDS=headless \
    WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman sway -c "$WORK/sway.conf" >"$WORK/sway.log" 2>&1 &
WMPID=$!
for _ in $(seq 100); do [ -S "$RUN/wayland-1" ] && ls "$RUN"/sway-ipc.* >/dev/null 2>&1 && break; sleep 0.1; done
[ -S "$RUN/wayland-1" ] || fail "sway did not start: $(tail -2 "$WORK/sway.log")"

user env XDG_CONFIG_HOME="$HOMEDIR/config" SDL_VIDEODRIVER=wayland SDL_AUDIODRIVER=dummy "$BIN" 2>"$WORK/game.log" &
GPID=$!

# The game's window as sway has it: "FULLSCREEN X Y W H" of its own pixels, or nothing before it maps.
state() {
    user swaymsg -t get_tree | python3 -c '
import json, sys
def walk(n):
    if n.get("app_id") == "org.zorvane.Zorvane":
        r, w = n["rect"], n["window_rect"]
        print(n.get("fullscreen_mode", 0), r["x"] + w["x"], r["y"] + w["y"], w["width"], w["height"])
    for c in n.get("nodes", []) + n.get("floating_nodes", []):
        walk(c)
walk(json.load(sys.stdin))' 2>/dev/null | head -1
}
# Whether sway shows the game's window: True or False.
shown() {
    user swaymsg -t get_tree | python3 -c '
import json, sys
def walk(n):
    if n.get("app_id") == "org.zorvane.Zorvane":
        print(n.get("visible"))
    for c in n.get("nodes", []) + n.get("floating_nodes", []):
        walk(c)
walk(json.load(sys.stdin))' 2>/dev/null | head -1
}
# Waits up to 5 s for the window's state to match $1 (fields as state prints them, * for any); 1 if never.
wait_state() {
    local want got i same
    read -ra want <<<"$1"
    for _ in $(seq 50); do
        read -ra got < <(state)
        same=1
        for i in 0 1 2 3 4; do [ "${want[i]}" = "*" ] || [ "${want[i]}" = "${got[i]:-}" ] || same=0; done
        [ "$same" = 1 ] && return 0
        sleep 0.1
    done
    return 1
}
# Screenshots until the check after the seconds holds, laid out for where the window is while it is taken.
wait_laid_out() {
    local file=$1 seconds=$2 fs x y w h
    shift 2
    for _ in $(seq $(( seconds * 10 ))); do
        read -r fs x y w h < <(state)
        if [ -n "${h:-}" ] && user grim - >"$file" 2>/dev/null && [ "$(state)" = "$fs $x $y $w $h" ]; then
            layout "$w" "$h" "$x" "$y"
            WX=$x
            "$@" "$file" 2>/dev/null && return 0
        fi
        sleep 0.1
    done
    return 1
}
# The intro, laid out where the window is: its notice lit where the layout puts it (scaled down it is thinner
# than the other tests' check asks), and black bars where the layout leaves them.
intro_laid_out() {
    [ "$(count_bright "$1" 40% "$(region 900 12 55 754)")" -gt "$(awk -v s="$S" 'BEGIN { print int(100 * s) }')" ] && { [ "$OX" -le "$WX" ] || [ "$(count_bright "$1" 5% "$(( OX - WX ))x100+$WX+100")" = 0 ]; }
}

wait_state "1 0 0 1920 1080" || fail "full screen at start is [$(state)], not the output (game: $(tail -2 "$WORK/game.log"))"
wait_laid_out "$WORK/start.png" 10 intro_laid_out || fail "no intro laid out for the full screen: $(tail -2 "$WORK/game.log")"
echo "$TEST_NAME: full screen asked of the compositor"

# Hidden by the compositor and shown again: the game runs on.
user swaymsg '[app_id="org.zorvane.Zorvane"] move scratchpad' >/dev/null
for _ in $(seq 50); do [ "$(shown)" = False ] && break; sleep 0.1; done
[ "$(shown)" = False ] || fail "the compositor did not hide the window"
game_alive || fail "the game ended when the compositor hid its window: $(tail -2 "$WORK/game.log")"
user swaymsg '[app_id="org.zorvane.Zorvane"] scratchpad show' >/dev/null
for _ in $(seq 50); do [ "$(shown)" = True ] && break; sleep 0.1; done
wait_laid_out "$WORK/back.png" 5 intro_laid_out || fail "the picture is not back after the scratchpad"
game_alive || fail "the game ended when its window came back"
echo "$TEST_NAME: a window the compositor hid keeps the game running"

# The compositor's close: the game ends, its settings saved.
user swaymsg '[app_id="org.zorvane.Zorvane"] kill' >/dev/null
wait_game_end 5 || fail "the compositor's close did not end the game"
[ "$GAME_RC" = 0 ] || fail "the game exited with $GAME_RC: $(tail -3 "$WORK/game.log")"
[ -f "$HOMEDIR/config/zorvane/settings.reg" ] || fail "no settings saved at the close"
echo "$TEST_NAME: ok"
