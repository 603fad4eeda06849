#!/usr/bin/env bash
# Shared helpers of the real-window tests: a private Xvfb, the game in it, screenshots and pixel checks.
# Source it, then: need_tools; start_xvfb; start_game BIN [ARGS]; shot FILE; pixel FILE X Y; near FILE X Y R G B.
# The benchmark sources it too, for the same Xvfb and game start.

WORK=$(mktemp -d /tmp/zorvane-window-XXXXXX)  # always our own: it is removed at the end
XPID="" GPID="" WMPID=""

fail() { echo "${TEST_NAME:-window}: FAIL: $*" >&2; exit 1; }

cleanup() {
    [ -n "$GPID" ] && kill "$GPID" 2>/dev/null
    [ -n "$WMPID" ] && kill "$WMPID" 2>/dev/null
    [ -n "$XPID" ] && kill "$XPID" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT

# Exits with 77 (skipped) when one of the named tools is missing.
need() {
    for tool in "$@"; do
        command -v "$tool" >/dev/null || { echo "${TEST_NAME:-window}: skipped, $tool not installed" >&2; exit 77; }
    done
}

# The tools of a test that plays in the window, and any more it names.
need_tools() { need Xvfb xdotool import convert "$@"; }

# A 1024x768x24 screen (or WxH given) on a display number the server picks itself; exports DISPLAY.
start_xvfb() {
    rm -f "$WORK/display"
    Xvfb -displayfd 3 -screen 0 "${1:-1024x768}x24" -nolisten tcp 3>"$WORK/display" 2>"$WORK/xvfb.log" &
    XPID=$!
    for _ in $(seq 50); do [ -s "$WORK/display" ] && break; sleep 0.1; done
    [ -s "$WORK/display" ] || fail "Xvfb did not start: $(tail -1 "$WORK/xvfb.log")"
    export DISPLAY=":$(head -1 "$WORK/display")"
    export LANG=C.UTF-8 LC_ALL=C.UTF-8
}

# Ends the game, the window manager and the X server started last, so that a test can start the next.
stop_xvfb() {
    [ -n "$GPID" ] && kill "$GPID" 2>/dev/null && wait "$GPID" 2>/dev/null
    [ -n "$WMPID" ] && kill "$WMPID" 2>/dev/null && wait "$WMPID" 2>/dev/null
    [ -n "$XPID" ] && kill "$XPID" 2>/dev/null && wait "$XPID" 2>/dev/null
    GPID="" WMPID="" XPID=""
}

# openbox on the display, waited for until it names its check window on the root (it then manages windows).
start_wm() {
    openbox >"$WORK/wm.log" 2>&1 &
    WMPID=$!
    for _ in $(seq 50); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.1
    done
    fail "openbox did not start: $(tail -1 "$WORK/wm.log")"
}

# Takes screenshots into $1 until the command after it holds for the picture (it gets the file as its last
# argument), for up to $2 seconds; 1 if it never did.
wait_shot() {
    local file=$1 seconds=$2
    shift 2
    for _ in $(seq $(( seconds * 10 ))); do
        import -window root "$file" 2>/dev/null && "$@" "$file" 2>/dev/null && return 0
        sleep 0.1
    done
    return 1
}

# A settings folder of our own, so the player's settings stay untouched.
private_home() {
    export XDG_CONFIG_HOME="$WORK/config"
    mkdir -p "$XDG_CONFIG_HOME"
}

# The game with its own settings folder and no sound device (GAME_AUDIO names another driver); its stderr
# goes to $WORK/game.log. Once the folder is made no process is started before the game, so a timed start
# stays the game's own.
start_game() {
    [ "${XDG_CONFIG_HOME:-}" = "$WORK/config" ] || private_home
    SDL_AUDIODRIVER=${GAME_AUDIO:-dummy} "$@" 2>"$WORK/game.log" &
    GPID=$!
}

game_alive() { kill -0 "$GPID" 2>/dev/null; }

# Waits up to $1 seconds for the game to end by itself; sets GAME_RC.
wait_game_end() {
    for _ in $(seq $(( $1 * 10 ))); do game_alive || break; sleep 0.1; done
    game_alive && return 1
    wait "$GPID"; GAME_RC=$?; GPID=""
    return 0
}

# A close from the system (SIGTERM arrives as a quit), then waits for the end; sets GAME_RC. With a number
# of seconds it waits no longer than that and returns 1 if the game is still running.
close_game() {
    kill -TERM "$GPID"
    if [ $# -gt 0 ]; then wait_game_end "$1"; return; fi
    wait "$GPID"; GAME_RC=$?; GPID=""
}

shot() { import -window root "$1" 2>/dev/null || fail "no screenshot $1"; }

# "R G B" of one pixel of a screenshot.
pixel() {
    convert "$1" -format "%[fx:int(255*p{$2,$3}.r+.5)] %[fx:int(255*p{$2,$3}.g+.5)] %[fx:int(255*p{$2,$3}.b+.5)]" info:
}

# True when the pixel is within 8 (or $NEAR) of the colour on every channel (RGB565 comes back with low bits
# filled; a scaled picture blends neighbours).
near() {
    local got r g b t=${NEAR:-8}
    got=$(pixel "$1" "$2" "$3")
    read -r r g b <<<"$got"
    [ $(( r - $4 )) -le "$t" ] && [ $(( $4 - r )) -le "$t" ] &&
        [ $(( g - $5 )) -le "$t" ] && [ $(( $5 - g )) -le "$t" ] &&
        [ $(( b - $6 )) -le "$t" ] && [ $(( $6 - b )) -le "$t" ] && return 0
    echo "pixel ($2, $3) of $(basename "$1") is $got, expected about $4 $5 $6" >&2
    return 1
}

# How many pixels of a screenshot are brighter than a threshold (a percentage), in a crop (WxH+X+Y) if given.
count_bright() {
    convert "$1" ${3:+-crop "$3"} -threshold "$2" -format '%[fx:int(mean*w*h)]' info:
}

# How many pixels of a crop (WxH+X+Y) of a screenshot are within a fuzz (a percentage) of a colour.
count_colour() {
    convert "$1" -crop "$2" +repage -fill white -fuzz "$3" -opaque "$4" -fill black +opaque white \
        -format '%[fx:int(mean*w*h)]' info:
}

# How many pixels of two pictures differ by more than a fuzz (a percentage); compare's own message if it fails.
differing() { compare -metric AE -fuzz "$3" "$1" "$2" null: 2>&1; }
