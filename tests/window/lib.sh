#!/usr/bin/env bash
# Shared helpers of the real-window tests: a private Xvfb, the game in it, screenshots and pixel checks.
# Source it, then: need_tools; start_xvfb; start_game BIN [ARGS]; shot FILE; pixel FILE X Y; near FILE X Y R G B.
# The benchmark sources it too, for the same Xvfb and game start.

WORK=$(mktemp -d /tmp/zorvane-window-XXXXXX)  # always our own: it is removed at the end
XPID="" GPID="" WMPID="" NPID=""

fail() { echo "${TEST_NAME:-window}: FAIL: $*" >&2; exit 1; }

# Ends one process this script started and reaps it: SIGTERM, then SIGKILL if it still runs $2 seconds later
# (3 unless given). A window manager may ignore SIGTERM (fluxbox at times does), and a teardown that waits on
# it without a bound hangs the whole run. The bound is a poll of the process's state, not a killer in the
# background: a background subshell signalled before it has reset the traps it inherits runs this script's
# EXIT trap, which removed the test's folder and ended its X server in the middle of a loaded run. kill -0
# would still succeed on a child that has ended and not been reaped, so the state is read: Z is ended.
process_running() {
    local stat
    { read -r stat <"/proc/$1/stat"; } 2>/dev/null || return 1
    stat=${stat##*) }  # after the name, which may hold spaces and parentheses
    [ "${stat%% *}" != Z ]
}
end_process() {
    local pid=$1 grace=${2:-3} i
    [ -n "$pid" ] || return 0
    if kill -TERM "$pid" 2>/dev/null; then
        for (( i = 0; i < grace * 10; i++ )); do
            process_running "$pid" || break
            sleep 0.1
        done
        ! process_running "$pid" || kill -KILL "$pid" 2>/dev/null || true
    fi
    wait "$pid" 2>/dev/null || true
    return 0
}

# KEEP_WORK=DIR keeps a failed test's folder (its screenshots and logs) in DIR, for a reader to look at: a
# folder of its own for each test and case, so that tests failing side by side keep theirs. A trap that ends
# more first passes the script's status ($1), which its own commands have replaced.
cleanup() {
    local status=${1:-$?}
    stop_xvfb
    if [ "$status" -ne 0 ] && [ "$status" -ne 77 ] && [ -n "${KEEP_WORK:-}" ]; then
        local kept="${TEST_NAME:-window} ${CASES[*]:-} $$"
        mkdir -p "$KEEP_WORK" && cp -r "$WORK" "$KEEP_WORK/${kept// /_}"
    fi
    rm -rf "$WORK"
}
trap cleanup EXIT

# The cases a script runs: all of CASES, or the one its arguments after the game's path name (one ctest
# case each, on an X server of its own, so that they run side by side). With --cases it lists them, one a
# line, and exits.
choose_case() {
    if [ "${1:-}" = --cases ]; then printf '%s\n' "${CASES[@]}"; exit 0; fi
    shift
    [ $# -eq 0 ] && return 0
    local c
    for c in "${CASES[@]}"; do [ "$c" = "$*" ] && { CASES=("$c"); return 0; }; done
    fail "no case \"$*\"; the cases are: $(printf '"%s" ' "${CASES[@]}")"
}

# Exits with 77 (skipped) when one of the named tools is missing.
need() {
    for tool in "$@"; do
        command -v "$tool" >/dev/null || { echo "${TEST_NAME:-window}: skipped, $tool not installed" >&2; exit 77; }
    done
}

# wlroots hands every buffer and keymap to its clients in POSIX shared memory, files in /dev/shm: where the
# desktop's user cannot write there, sway can neither draw nor give out a keymap, and it ends at its first
# X client. Every system mounts a tmpfs there that all may write; a chroot whose /dev is a plain bind of the
# host's has the device file system's own folder instead, root's alone. There, as root, the script runs again
# in a mount namespace of its own with such a tmpfs (its /dev a slave first, so that the mount stays inside).
# Call it before anything is started: shared_memory_for USER "$0" "$@"
shared_memory_for() {
    local user=$1
    shift
    [ "$(id -u)" = 0 ] && [ -z "${ZORVANE_OWN_SHM:-}" ] && id "$user" >/dev/null 2>&1 || return 0
    setpriv --reuid="$(id -u "$user")" --regid="$(id -g "$user")" --clear-groups test -w /dev/shm && return 0
    unshare -m --propagation unchanged true 2>/dev/null ||
        { echo "${TEST_NAME:-window}: skipped, $user cannot write /dev/shm and no mount namespace can be made" >&2; exit 77; }
    rm -rf "$WORK"
    ZORVANE_OWN_SHM=1 exec unshare -m --propagation unchanged bash -c '
        mount --make-rslave /dev && mount -t tmpfs -o mode=1777,nosuid,nodev zorvane-shm /dev/shm ||
            { echo "$0: FAIL: no /dev/shm of our own could be mounted" >&2; exit 1; }
        exec bash "$@"' "${TEST_NAME:-window}" "$@"
}

# The tools of a test that plays in the window, and any more it names.
need_tools() { need Xvfb xdotool import convert "$@"; }

# Waits for an X server started with -displayfd to write its display number into file $1, for up to 30 s or
# until its process $2 is gone; 1 if it never did. A bound, not a pace: a loaded machine can take seconds to
# start a large screen.
wait_display() {
    for _ in $(seq 300); do [ -s "$1" ] && return 0; kill -0 "$2" 2>/dev/null || break; sleep 0.1; done
    [ -s "$1" ]
}

# A 1024x768x24 screen (or WxH given) on a display number the server picks itself; exports DISPLAY.
start_xvfb() {
    rm -f "$WORK/display"
    # -noreset: an X server with no client left resets itself, and refuses connections while it does. A real
    # desktop always has clients; here the game may be the only one, and SDL opens the display once to see
    # that it is there, closes it, and opens it again: the second open could fall in the reset.
    Xvfb -displayfd 3 -screen 0 "${1:-1024x768}x24" -nolisten tcp -noreset 3>"$WORK/display" 2>"$WORK/xvfb.log" &
    XPID=$!
    wait_display "$WORK/display" "$XPID" || fail "Xvfb did not start: $(tail -1 "$WORK/xvfb.log")"
    export DISPLAY=":$(head -1 "$WORK/display")"
    # The Russian original whatever language the desktop running the tests speaks.
    export LANG=C.UTF-8 LC_ALL=C.UTF-8
    unset LANGUAGE
}

# A nested X server inside a private Xvfb, for what Xvfb cannot be: Xephyr with the arguments given (its
# screens: "-screen 1280x1024 -screen 1024x768 +xinerama" is two monitors side by side, and "-screen
# 1920x1080" one that xrandr -s resizes). Exports DISPLAY as the nested server's; screenshots come from it.
start_xephyr() {
    start_xvfb 2400x1200
    rm -f "$WORK/nested"
    Xephyr -displayfd 4 "$@" -nolisten tcp -noreset 4>"$WORK/nested" 2>"$WORK/xephyr.log" &  # as Xvfb's
    NPID=$!
    wait_display "$WORK/nested" "$NPID" || fail "Xephyr did not start: $(tail -1 "$WORK/xephyr.log")"
    export DISPLAY=":$(head -1 "$WORK/nested")"
}

# Ends the game, the window manager and the X servers started last, so that a test can start the next.
stop_xvfb() {
    end_process "$GPID"
    end_process "$WMPID"
    end_process "$NPID"
    end_process "$XPID"
    GPID="" WMPID="" NPID="" XPID=""
}

# A window manager on the display (openbox unless named: fluxbox, icewm), waited for until it names its
# check window on the root (it then manages windows). Its settings go to a home of its own, never the
# user's. A second try if the first gives up: the harness's window manager, not the game, failed then.
start_wm() {
    local wm=${1:-openbox}
    mkdir -p "$WORK/wm-home/.fluxbox"
    # fluxbox's style would set a wallpaper through a tool that is not installed, and say so in a dialog.
    echo "background: none" >"$WORK/wm-home/.fluxbox/overlay"
    for try in 1 2; do
        HOME="$WORK/wm-home" "$wm" >"$WORK/wm.log" 2>&1 &
        WMPID=$!
        for _ in $(seq 200); do
            xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
            kill -0 "$WMPID" 2>/dev/null || break
            sleep 0.1
        done
        end_process "$WMPID"; WMPID=""
        echo "${TEST_NAME:-window}: $wm try $try failed: $(tail -1 "$WORK/wm.log")" >&2
    done
    fail "$wm did not start on $DISPLAY (X server $(kill -0 "$XPID" 2>/dev/null && echo running || echo gone): $(tail -1 "$WORK/xvfb.log"))"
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
    # A game before this one left its log: what it traced must not be read as this game's.
    rm -f "$WORK/game.log"
    SDL_AUDIODRIVER=${GAME_AUDIO:-dummy} "$@" 2>"$WORK/game.log" &
    GPID=$!
}

game_alive() { kill -0 "$GPID" 2>/dev/null; }

# Waits up to 20 s for the game's window to appear; sets WIN to its X id, or fails (at once if the game has
# ended, saying whether the X server it was given, nested or not, still runs).
wait_game_window() {
    WIN=
    for _ in $(seq 200); do
        WIN=$(xdotool search --pid "$GPID" 2>/dev/null | head -1) || true
        [ -n "$WIN" ] && return 0
        game_alive || break
        sleep 0.1
    done
    fail "no window of the game (X server $(kill -0 "${NPID:-$XPID}" 2>/dev/null && echo running || echo gone)): $(tail -3 "$WORK/game.log")"
}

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

# Where the surface shows on the screen: origin OX, OY and scale S; 1:1 from the top left unless layout sets
# them as SDL's logical size lays the surface out in a W x H output at X0, Y0 (4:3 kept, centred).
OX=0 OY=0 S=1
layout() {
    read -r OX OY S < <(awk -v w="$1" -v h="$2" -v x0="${3:-0}" -v y0="${4:-0}" 'BEGIN {
        if (w / h > 1024 / 768) { s = h / 768; vw = int(1024 * s); printf "%d %d %.8f\n", x0 + int((w - vw) / 2), y0, s }
        else { s = w / 1024; vh = int(768 * s); printf "%d %d %.8f\n", x0, y0 + int((h - vh) / 2), s } }')
}
# The screen pixel that shows the middle of surface column (or row) $1.
sx() { awk -v o="$OX" -v s="$S" -v x="$1" 'BEGIN { print int(o + (x + 0.5) * s) }'; }
sy() { awk -v o="$OY" -v s="$S" -v y="$1" 'BEGIN { print int(o + (y + 0.5) * s) }'; }
# A region of the surface, WxH+X+Y, as the screen shows it.
region() { awk -v s="$S" -v ox="$OX" -v oy="$OY" -v w="$1" -v h="$2" -v x="$3" -v y="$4" \
    'BEGIN { printf "%dx%d+%d+%d\n", w * s, h * s, ox + x * s, oy + y * s }'; }

# The intro: its notice lit at the bottom.
intro_shown() { [ "$(count_bright "$1" 60% "$(region 900 12 55 754)")" -gt "$(awk -v s="$S" 'BEGIN { print int(200 * s) }')" ]; }
# The main menu: its olive stripes fill the column (the intro and the zoom have no olive).
menu_shown() { [ "$(count_colour "$1" "$(region 500 280 262 380)" 8% "rgb(128,128,0)")" -gt 5000 ]; }

# How many pixels of two pictures differ by more than a fuzz (a percentage) on some channel; compare's own
# message if it fails (status 2; else 0 when none differ, 1 when some do). Counted on compare's mask of the
# differing pixels, not read from its AE metric: ImageMagick 7 prints that as "N (normalised)" and counts a
# fraction of a pixel for each channel that differs, ImageMagick 6 prints whole pixels, large counts as 4e+06.
differing() {
    local mask="$WORK/differing.png" out count
    rm -f "$mask"
    out=$(compare -fuzz "$3" "$1" "$2" -compose src -highlight-color white -lowlight-color black "$mask" 2>&1)
    if [ $? -gt 1 ] || [ ! -s "$mask" ]; then echo "$out"; return 2; fi
    count=$(convert "$mask" -format '%[fx:int(mean*w*h+0.5)]' info:)
    echo "$count"
    [ "$count" = 0 ]
}

# Menu slot $1 (0 to 4, 60 rows each from row 375) lit or plain: the hatching of its top band yellow, or
# olive.
slot_band() { count_colour "$2" "$(region 524 6 250 $(( 377 + 60 * $1 )))" 15% "$3"; }
slot_lit() { [ "$(slot_band "$1" "$2" "rgb(255,255,0)")" -gt 500 ]; }
slot_plain() { [ "$(slot_band "$1" "$2" "rgb(128,128,0)")" -gt 500 ] && [ "$(slot_band "$1" "$2" "rgb(255,255,0)")" -lt 50 ]; }
# The menu slot under screen point ($1, $2) as the layout now maps it; -1 for none.
slot_at() {
    awk -v o="$OX" -v p="$OY" -v s="$S" -v x="$1" -v y="$2" 'BEGIN { u = int((x - o) / s); v = int((y - p) / s)
        print (u >= 242 && u <= 782 && v >= 375 && v < 675) ? int((v - 375) / 60) : -1 }'
}
# --- Waits on a finished layout: the window where it stays, and the picture laid out in it ---

# The game's window (WIN) on the screen, "X Y W H": its own pixels, inside any frame of a manager.
geometry() {
    xwininfo -id "$WIN" 2>/dev/null | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
        /Width:/ { w = $2 } /Height:/ { h = $2 } END { print x, y, w, h }'
}
# Waits up to 30 s until the geometry matches $1 ("X Y W H", a field * for any value); 1 if it never did. A
# bound, not a pace: a loaded machine's manager may take seconds to place a window.
wait_geometry() {
    local want got i same
    read -ra want <<<"$1"
    for _ in $(seq 300); do
        read -ra got < <(geometry)
        same=1
        for i in 0 1 2 3; do [ "${want[i]}" = "*" ] || [ "${want[i]}" = "${got[i]:-}" ] || same=0; done
        [ "$same" = 1 ] && return 0
        sleep 0.1
    done
    return 1
}

# As wait_shot, with the layout taken from where the window is while the screenshot is taken: its geometry
# read before and after, and a screenshot between two that differ taken again, for a manager may still be
# placing it. $1 is the fit: "window" shows the surface 1:1 from the window's top left, "full" scales it
# into the window with 4:3 kept. A manager places a window some time after it is shown or resized, so a
# place read once may be left behind before the screenshot.
wait_placed_shot() {
    local fit=$1 file=$2 seconds=$3 x y w h
    shift 3
    for _ in $(seq $(( seconds * 10 ))); do
        read -r x y w h < <(geometry)
        if [ -n "$h" ] && import -window root "$file" 2>/dev/null && [ "$(geometry)" = "$x $y $w $h" ]; then
            if [ "$fit" = full ]; then layout "$w" "$h" "$x" "$y"; else OX=$x OY=$y S=1; fi
            "$@" "$file" 2>/dev/null && return 0
        fi
        sleep 0.1
    done
    return 1
}

# Why a check does not hold for a screenshot: the last line it says on stderr, for a failure's message.
why() { "$@" 2>&1 >/dev/null | tail -1; }

# The offset of the bluest pixel along a strip WxH+X+Y one pixel thin: the white frame among the olive and
# yellow stripes and black, blue being the channel only white has.
bluest() {
    convert "$1" -crop "$2" +repage -depth 8 txt:- |
        awk -F'[,:() ]+' 'NR > 1 { b = $5 + 0; o = ($1 > $2 ? $1 : $2) + 0; if (b > best) { best = b; at = o } }
                          END { print at + 0 }'
}

# Whether $1 is $2, or within FRAME_SLACK pixels of it (0 unless set: a picture scaled down blends a
# one-pixel line into two rows, and the brighter may be either).
within_slack() { [ $(( $1 - $2 )) -le "${FRAME_SLACK:-0}" ] && [ $(( $2 - $1 )) -le "${FRAME_SLACK:-0}" ]; }

# The main menu's white frame where the layout puts it, to the pixel: columns 241 and 782 (at row 500) and
# row 676 (at column 512). A picture of another layout, or one on its way to this one (the window at its
# new size and the old picture still in it), has them elsewhere.
frame_laid_out() {
    local f=$1 x got
    for x in 241 782; do
        got=$(( $(sx "$x") - 3 + $(bluest "$f" "7x1+$(( $(sx "$x") - 3 ))+$(sy 500)") ))
        within_slack "$got" "$(sx "$x")" || { echo "frame column $x at x=$got, expected $(sx "$x")" >&2; return 1; }
    done
    got=$(( $(sy 676) - 3 + $(bluest "$f" "1x7+$(sx 512)+$(( $(sy 676) - 3 ))") ))
    within_slack "$got" "$(sy 676)" || { echo "frame row 676 at y=$got, expected $(sy 676)" >&2; return 1; }
}

# --- Waits on the game's own output: its trace of presents and what the screen shows ---

# How many presents the game has sent, from its trace on stderr (start it with ZORVANE_TRACE_PRESENTS=1).
presents_sent() { [ -f "$WORK/game.log" ] || { echo 0; return; }; grep -c '^present ' "$WORK/game.log" || true; }

# Waits up to $2 seconds until the game has sent more than $1 presents; 1 if it did not, or ended first.
wait_presents() {
    for _ in $(seq $(( $2 * 10 ))); do
        [ "$(presents_sent)" -gt "$1" ] && return 0
        game_alive || return 1
        sleep 0.1
    done
    return 1
}

# The dedication, the game's first picture: lit right of x = 600, black left of it, and neither the intro's
# notice nor a menu. Only for the start: later screens (the zoom, the name entry) pass it too.
dedication_shown() {
    [ "$(count_bright "$1" 50% "$(region 424 718 600 50)")" -gt 100 ] && near "$1" "$(sx 300)" "$(sy 400)" 0 0 0 &&
        ! intro_shown "$1" && [ "$(olive_in "$1" 500 280 262 380)" -lt 200 ]
}

# Waits for the intro, then presses at X Y (the zoom starts) and waits for the main menu; fails if either
# never shows. Leaves the screenshots in $WORK/intro.png and $WORK/menu.png.
zoom_to_menu() {
    wait_shot "$WORK/intro.png" 15 intro_shown || fail "no intro within 15 s: $(tail -2 "$WORK/game.log")"
    xdotool mousemove "$1" "$2" click 1
    wait_shot "$WORK/menu.png" 10 main_menu_shown || fail "no main menu after the zoom: $(tail -2 "$WORK/game.log")"
}

# Olive stripes in a region (WxH+X+Y of the surface) of a screenshot.
olive_in() { count_colour "$1" "$(region "$2" "$3" "$4" "$5")" 8% "rgb(128,128,0)"; }
# What is lit in rows 565 to 605 of the menus' column: the main menu's fourth button, lit or not, or the
# options menu's gap between its three buttons and the main menu's.
menu_gap_lit() { count_bright "$1" 30% "$(region 480 40 270 565)"; }
main_menu_shown() { menu_shown "$1" && [ "$(menu_gap_lit "$1")" -gt 1000 ]; }
options_shown() { menu_shown "$1" && [ "$(menu_gap_lit "$1")" -lt 100 ]; }
# The name entry: no column of buttons, two buttons at the bottom.
name_entry_shown() { [ "$(olive_in "$1" 500 280 262 380)" -lt 200 ] && [ "$(olive_in "$1" 1024 60 0 670)" -gt 8000 ]; }
# A count of the surface's pixels as the layout shows them, scaled with it.
pixels() { awk -v s="$S" -v n="$1" 'BEGIN { print int(n * s * s) }'; }
# The difficulty screen: three framed pictures and one button at the bottom.
difficulty_shown() {
    local bottom
    bottom=$(olive_in "$1" 1024 60 0 670)
    [ "$bottom" -gt "$(pixels 4000)" ] && [ "$bottom" -lt "$(pixels 8000)" ] &&
        [ "$(olive_in "$1" 600 150 200 400)" -gt "$(pixels 5000)" ]
}
# The end of a game: its words in big dark red letters over the house.
game_over_shown() { [ "$(count_colour "$1" "$(region 900 300 60 150)" 10% "rgb(128,0,0)")" -gt "$(pixels 50000)" ]; }

# The game's energy bar (1:1 from the screen's top left) shows energy $2: segment i is lit when i <= Energy, red,
# yellow or green by its place; its middle is at (980, 522 - 20 i).
energy_is() {
    local png=$1 e=$2 i
    for i in $(seq 1 20); do
        local lit=$([ "$i" -le "$e" ] && echo 1 || echo 0) want
        if [ "$i" -le 6 ]; then want=$([ $lit = 1 ] && echo "255 0 0" || echo "70 0 0")
        elif [ "$i" -le 14 ]; then want=$([ $lit = 1 ] && echo "255 255 0" || echo "70 70 0")
        else want=$([ $lit = 1 ] && echo "0 255 0" || echo "0 70 0"); fi
        near "$png" 980 $(( 522 - 20 * i )) $want || return 1
    done
}

# The energy bar as a game at levels 2, 2, 2 shows it at some moment: 10 at the start, 2 less at each tick
# without a hit (a tick every 1.2 s, and a loaded machine may take longer than that to take the first
# screenshot), 0 at its end.
energy_of_a_game() { local e; for e in 10 8 6 4 2 0; do energy_is "$1" "$e" 2>/dev/null && return 0; done; return 1; }

# Gives the keysyms named (Cyrillic_a ...) keys of their own on the server's keyboard, on keycodes that
# have none. xdotool otherwise borrows a spare keycode for each letter and gives it back at once; a game
# that reads the new map late then finds the key gone, and the letter is lost.
keys_for() {
    local codes i=0 keysym
    read -ra codes < <(xmodmap -pke | awk 'NF == 3 && $2 > 8 { printf "%s ", $2 }')
    [ "${#codes[@]}" -ge $# ] || fail "no free keycodes for $*"
    for keysym in "$@"; do
        xmodmap -e "keycode ${codes[i]} = $keysym" || fail "xmodmap could not bind $keysym"
        i=$(( i + 1 ))
    done
}

# --- The game as a window: its size and place on its monitor ---

# "X Y W H" where the game's window belongs as a window on the monitor X Y W H given (the screen unless
# given): 1024 x 768 where that fits with the manager's frame into the part of the monitor its panels leave
# (_NET_WORKAREA), else as large as fits there with 4:3 kept; centred there, frame included.
window_place() {
    local mx=${1:-0} my=${2:-0} mw=${3:-} mh=${4:-} l r t b area
    if [ -z "$mw" ]; then read -r mw mh < <(xwininfo -root | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w, h }'); fi
    read -r l r t b < <(xprop -id "$WIN" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ',')
    area=$(xprop -root _NET_WORKAREA 2>/dev/null | sed -n 's/.*= //p' | tr -d ',' | cut -d' ' -f1-4)
    awk -v mx="$mx" -v my="$my" -v mw="$mw" -v mh="$mh" -v l="${l:-0}" -v r="${r:-0}" -v t="${t:-0}" -v b="${b:-0}" \
        -v area="$area" 'BEGIN {
        x0 = mx; y0 = my; x1 = mx + mw; y1 = my + mh
        if (split(area, a, " ") == 4) {
            if (a[1] > x0) x0 = a[1]; if (a[2] > y0) y0 = a[2]
            if (a[1] + a[3] < x1) x1 = a[1] + a[3]; if (a[2] + a[4] < y1) y1 = a[2] + a[4]
        }
        w = 1024; h = 768; rw = x1 - x0 - l - r; rh = y1 - y0 - t - b
        if (w > rw || h > rh) { if (rw * h <= rh * w) { h = int(h * rw / w); w = rw } else { w = int(w * rh / h); h = rh } }
        printf "%d %d %d %d\n", x0 + int((x1 - x0 - (w + l + r)) / 2) + l, y0 + int((y1 - y0 - (h + t + b)) / 2) + t, w, h }'
}

# Waits up to 30 s for the game's window to be where window_place puts it on the monitor given; 1 if it
# never was.
wait_window_placed() {
    for _ in $(seq 300); do
        [ "$(geometry)" = "$(window_place "$@")" ] && return 0
        sleep 0.1
    done
    return 1
}
