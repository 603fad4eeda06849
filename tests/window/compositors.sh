#!/usr/bin/env bash
# The game on headless Wayland desktops, through Xwayland and natively: full screen at start, rounds of
# Alt+Enter both ways (the window's place, size and state as the compositor holds them, and the picture
# on a screenshot, each round), a change of the output's size, a lit button under the pointer, and the exit
# item. The cases named "ended" and "killed" end the compositor instead (SIGTERM or SIGKILL, as a logout
# does) under a game whose difficulty was changed and not yet saved: the change is in the store, one line
# says why the game ended, and it ends with 1. The compositor runs as an unprivileged user (nobody, when the
# tests run as root) with a runtime folder of its own, and the pointer and keys come from its own virtual
# devices. Each desktop's particulars are in tests/window/compositor/NAME.sh.
# Usage: compositors.sh PATH/TO/zorvane [DESKTOP WAY [ended|killed]]   (one case, all unless named; --cases
# lists them)
set -u
TEST_NAME="window compositors"
. "$(dirname "$0")/lib.sh"

CASES=(
    "sway xwayland"
    "sway wayland"
    "kde xwayland"
    "kde wayland"
    "gnome xwayland"
    "gnome wayland"
)
for desktop in sway kde gnome; do
    for way in wayland xwayland; do CASES+=("$desktop $way ended" "$desktop $way killed"); done
done
# What the game does not yet do on these desktops, each "CASE: CHECK" as the run names it, or "CASE (SDL):
# CHECK" for one SDL underneath (SDL2, or sdl2-compat, the SDL2 interface over SDL3), or "CASE (COMPOSITOR
# VERSION): CHECK" for one major.minor version of the desktop's compositor. Such a check failing
# is reported and passes the run; passing, it fails the run, so that it leaves this list the day it holds.
# CHECK "*" is the case as a whole, where so much is off that which checks fail changes from run to run:
# every check is still run and every failure reported, and the run fails once none is left. Nothing here
# loosens a check.
EXPECTED_FAILURES=(
    # sway 1.10 (Debian 13: SDL 2.32, Xwayland 24.1), each round back from full screen: the X window stays
    # 1920x1080 at 0,0 (xwininfo) while sway shows it in its 1916x1053 tile at 2,25, and it has lost the
    # maximised marks sway gave it as it mapped full screen (so the game does not know it for a tile). The
    # picture is laid out for 1920x1080, its bottom cut off: the menu's frame starts at x=581, 761 px wide,
    # where the tile's size puts it at 589, 742 wide. sway 1.7 (SDL 2.26) and 1.12 (sdl2-compat) size the
    # window to its tile.
    "sway xwayland (sway 1.10): round 1: the window's picture"
    "sway xwayland (sway 1.10): round 1: a lit button under the pointer in the window"
    "sway xwayland (sway 1.10): round 2: the window's picture"
    "sway xwayland (sway 1.10): round 2: a lit button under the pointer in the window"
    "sway xwayland (sway 1.10): round 3: the window's picture"
    "sway xwayland (sway 1.10): round 3: a lit button under the pointer in the window"
    # KWin 6.3 (Debian 13) runs nested in an Xvfb here, having no GPU to take screenshots with, and there
    # keeps its output's size when the output's window on the Xvfb is resized (6.7 takes that as a new
    # resolution): the output cannot be changed under the game, and the exit item is then looked for where a
    # resized output would show it.
    "kde wayland (kwin 6.3): full screen on the resized output"
    "kde wayland (kwin 6.3): the picture laid out for the resized output"
    "kde wayland (kwin 6.3): the exit item quits"
    "kde xwayland (kwin 6.3): full screen on the resized output"
    "kde xwayland (kwin 6.3): the picture laid out for the resized output"
    "kde xwayland (kwin 6.3): the exit item quits"
)
choose_case "$@"
BIN=${1:?usage: compositors.sh PATH/TO/zorvane [DESKTOP WAY]}
[ -x "$BIN" ] || fail "$BIN is not an executable"
if [ ${#CASES[@]} -gt 1 ]; then  # each case in a run of its own, as ctest runs them
    status=0
    for c in "${CASES[@]}"; do bash "$0" "$BIN" $c || status=1; done
    exit "$status"
fi
INPUT=$(cd "$(dirname "$BIN")" && pwd)/tests/virtual_input
KEY_ALT=56 KEY_ENTER=28  # evdev codes of left Alt and Enter

skip() { echo "$TEST_NAME: skipped, $*" >&2; exit 77; }
read -r DESKTOP WAY END <<<"${CASES[0]}"
need convert compare setpriv
shared_memory_for nobody "$0" "$@"
# When root runs the tests, the desktop and the game run as nobody: a build in a folder nobody cannot enter
# (root's home) is copied where it can, the game with the catalogues it finds beside itself and the input
# programs.
if [ "$(id -u)" = 0 ] && id nobody >/dev/null 2>&1 &&
    ! setpriv --reuid="$(id -u nobody)" --regid="$(id -g nobody)" --clear-groups test -x "$BIN"; then
    build=$(cd "$(dirname "$BIN")" && pwd)
    mkdir -p "$WORK/build/tests"
    cp "$BIN" "$WORK/build/"
    [ ! -d "$build/share" ] || cp -r "$build/share" "$WORK/build/"
    for tool in "$build/tests/virtual_input" "$build/tests/fake_input"; do [ ! -x "$tool" ] || cp "$tool" "$WORK/build/tests/"; done
    chmod -R a+rX "$WORK/build"
    chmod 711 "$WORK"
    BIN="$WORK/build/$(basename "$BIN")"
    INPUT="$WORK/build/tests/virtual_input"
fi
# Whether the window back from full screen is to be centred; a desktop that places it by a rule of its own,
# where the game cannot place itself, says no in its file.
desk_centres() { :; }
# The compositor and its version ("kwin 6.3"), for a failure listed for that version alone; a desktop's file
# sets it.
DESK_VERSION=""
. "$(dirname "$0")/compositor/$DESKTOP.sh"
desk_need

# --- The desktop's user: the one running the tests, or nobody for root, with folders of its own ---
DESK="$WORK/desk"
mkdir -p "$DESK/run" "$DESK/home" "$DESK/config"
chmod 700 "$DESK/run"
# Nothing of the session that runs the tests: its display, its bus, its runtime folder.
USER_CMD=(env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME="$DESK/home" XDG_RUNTIME_DIR="$DESK/run" LANG=C.UTF-8 LC_ALL=C.UTF-8)
if [ "$(id -u)" = 0 ]; then
    id nobody >/dev/null 2>&1 || skip "there is no user nobody to run the desktop as"
    chmod 711 "$WORK"
    chown -R nobody: "$DESK"
    # A root with no X server yet has no folder for X sockets, and one made by nobody would be nobody's.
    [ -d /tmp/.X11-unix ] || { mkdir -p /tmp/.X11-unix && chmod 1777 /tmp/.X11-unix; }
    USER_CMD=(setpriv --reuid="$(id -u nobody)" --regid="$(id -g nobody)" --clear-groups "${USER_CMD[@]}")
fi
# A command as the desktop's user. Never in the background: the pid would be a subshell's, and ending it would
# leave the command running. What runs in the background is started with "${USER_CMD[@]}" itself, whose pid
# is the command's own (setpriv and env each hand over to the next).
as_user() { "${USER_CMD[@]}" "$@"; }
DPID="" IPID="" GAME_ENV=()

# --- A compositor's virtual input devices as a program that keeps them for the whole run (started before
# the game, so that the game finds the keyboard and its keymap there), fed a command a line ---
start_input() {  # COMMAND...
    rm -f "$DESK/input.in" "$DESK/input.out"
    mkfifo -m 600 "$DESK/input.in"
    [ "$(id -u)" != 0 ] || chown nobody: "$DESK/input.in"
    "${USER_CMD[@]}" "$@" <"$DESK/input.in" >"$DESK/input.out" 2>"$WORK/input.log" &
    IPID=$!
    exec 7>"$DESK/input.in"
}
# Sends a command and waits for its "ok", for up to 5 s.
input() {
    local before
    before=$(grep -c ok "$DESK/input.out" 2>/dev/null || true)
    echo "$1" >&7 || fail "the virtual input is gone: $(tail -1 "$WORK/input.log")"
    for _ in $(seq 50); do
        [ "$(grep -c ok "$DESK/input.out" 2>/dev/null || true)" -gt "$before" ] && return 0
        sleep 0.1
    done
    fail "the virtual input did not take \"$1\": $(tail -1 "$WORK/input.log")"
}
stop_input() {
    [ -n "$IPID" ] || return 0
    exec 7>&-
    end_process "$IPID"
    IPID=""
}

# Whatever of the desktop is left once its processes have been ended (what the compositor started itself,
# a process a failed start left behind): every process that has our private runtime folder, ended as
# end_process does. A compositor left running would hold the files the tests' runner keeps open.
reap_desk() {
    local proc pid left=()
    for proc in /proc/[0-9]*; do
        pid=${proc#/proc/}
        [ "$pid" != $$ ] && tr '\0' '\n' 2>/dev/null <"$proc/environ" | grep -qxF "XDG_RUNTIME_DIR=$DESK/run" &&
            left+=("$pid")
    done
    [ ${#left[@]} -gt 0 ] || return 0
    kill -TERM "${left[@]}" 2>/dev/null
    for _ in $(seq 30); do
        local alive=0
        for pid in "${left[@]}"; do kill -0 "$pid" 2>/dev/null && alive=1; done
        [ "$alive" = 0 ] && return 0
        sleep 0.1
    done
    kill -KILL "${left[@]}" 2>/dev/null
    return 0
}
teardown() {
    end_process "$GPID"
    GPID=""
    desk_stop
    reap_desk
}
trap 'rc=$?; teardown; cleanup $rc' EXIT

# --- Checks that go on after a failure, each named, the expected failures told apart ---
failed=() unexpected_pass=() expected_failed=0
# An entry names the case alone, or the case and the SDL underneath: "sway wayland (sdl2-compat): ...".
expected() {
    local e
    for e in "${EXPECTED_FAILURES[@]}"; do
        [ "$e" = "$CASE: $1" ] || [ "$e" = "$CASE ($SDL): $1" ] && return 0
        [ -n "$DESK_VERSION" ] && [ "$e" = "$CASE ($DESK_VERSION): $1" ] && return 0
    done
    return 1
}
check() {  # NAME COMMAND...: runs the command, 0 or 1 as it holds; says so, and records an unexpected outcome
    local name=$1 why
    shift
    if why=$("$@" 2>&1); then
        if expected "$name" && ! expected "*"; then
            unexpected_pass+=("$name")
            echo "$TEST_NAME: $CASE: $name: holds now, though listed as failing"
        fi
        return 0
    fi
    why=$(tail -1 <<<"$why")
    if expected "$name" || expected "*"; then
        expected_failed=$(( expected_failed + 1 ))
        echo "$TEST_NAME: $CASE: $name: expected failure: $why"
    else
        failed+=("$name")
        echo "$TEST_NAME: $CASE: FAIL: $name: $why" >&2
    fi
    return 1
}

# --- Waits on the compositor's view of the window and on its screenshots ---
# Waits up to 5 s until the window is full screen (full) or not (window) and the command after holds for
# its "X Y W H" (as arguments); says what it last saw.
wait_state() {  # full|window COMMAND...
    local want=$1 x y w h f t
    shift
    for _ in $(seq 50); do
        read -r x y w h f t < <(desk_window)
        if [ "${f:-}" = "$([ "$want" = full ] && echo 1 || echo 0)" ] && "$@" "$x" "$y" "$w" "$h" 2>/dev/null; then
            return 0
        fi
        sleep 0.1
    done
    echo "the window is ${x:-nowhere} ${y:-} ${w:-} ${h:-}, $([ "${f:-}" = 1 ] && echo full screen || echo not full screen)$([ "${t:-}" = 1 ] && echo ", tiled"): $(why "$@" "${x:-0}" "${y:-0}" "${w:-0}" "${h:-0}")"
    return 1
}
any() { :; }
covers_output() { [ "$1 $2 $3 $4" = "0 0 $SW $SH" ] || { echo "not the output's 0 0 $SW $SH" >&2; return 1; }; }
# Wholly inside the area a window may be seen in.
inside_area() {
    local ax ay aw ah
    read -r ax ay aw ah < <(desk_area)
    [ "$1" -ge "$ax" ] && [ "$2" -ge "$ay" ] && [ $(( $1 + $3 )) -le $(( ax + aw )) ] && [ $(( $2 + $4 )) -le $(( ay + ah )) ] ||
        { echo "not wholly inside the desktop's $ax $ay $aw $ah" >&2; return 1; }
}
sized() { [ "$3 $4" = "$WANT_W $WANT_H" ] || { echo "${3}x$4, not ${WANT_W}x$WANT_H" >&2; return 1; }; }
# A tiling compositor gives a window that is not full screen the size and place of its tile.
tiled() { read -r _ _ _ _ _ t < <(desk_window); [ "${t:-0}" = 1 ]; }
# Centred across the area; down it within the room a title bar takes.
centred() {
    local ax ay aw ah dx dy
    read -r ax ay aw ah < <(desk_area)
    dx=$(( ($1 + $3 / 2) - (ax + aw / 2) )) dy=$(( ($2 + $4 / 2) - (ay + ah / 2) ))
    [ "${dx#-}" -le 2 ] && [ "${dy#-}" -le 40 ] || { echo "its centre is off the desktop's by $dx, $dy" >&2; return 1; }
}
same_place() { [ "$1 $2 $3 $4" = "$FIRST" ] || { echo "$1 $2 $3 $4, not $FIRST as in the first round" >&2; return 1; }; }

# Screenshots until the command holds for the picture, for up to $2 seconds, with the layout of where the
# window is: "full" scales the surface into it with 4:3 kept, "window" shows it 1:1 when the window is the
# surface's size and scaled as full screen otherwise.
wait_desk_shot() {  # FIT FILE SECONDS COMMAND...
    local fit=$1 file=$2 seconds=$3 x y w h f
    shift 3
    for _ in $(seq $(( seconds * 5 ))); do
        read -r x y w h f < <(desk_window)
        if [ -n "${h:-}" ] && desk_shot "$file" 2>/dev/null && [ "$(desk_window)" = "$x $y $w $h $f" ]; then
            if [ "$fit" = window ] && [ "$w $h" = "1024 768" ]; then OX=$x OY=$y S=1; else layout "$w" "$h" "$x" "$y"; fi
            "$@" "$file" 2>/dev/null && return 0
        fi
        sleep 0.2
    done
    return 1
}
shown() {  # FIT WHAT COMMAND...: the picture check, saying what was on the screen when it does not hold
    local fit=$1 what=$2
    shift 2
    wait_desk_shot "$fit" "$WORK/shot.png" 5 "$@" && return 0
    cp "$WORK/shot.png" "$WORK/$(echo "$CASE $what" | tr ' ' -).png" 2>/dev/null
    echo "$what not seen: $(why "$@" "$WORK/shot.png")"
    return 1
}
# The main menu, its frame where the layout puts it.
menu_placed() { menu_shown "$1" && frame_laid_out "$1"; }
# The pointer onto the middle of menu slot 1 where the layout shows it, and the slot lit.
hover_lit() { desk_move "$(sx 500)" "$(sy 452)"; slot_lit 1 "$1"; }

# The desktop at SW x SH and the game on it, its window there.
start_desk_game() {
    desk_start "$SW" "$SH"
    # Started as the desktop's user, its pid the game's own (setpriv and env each hand over to the next).
    "${USER_CMD[@]}" "${GAME_ENV[@]}" XDG_CONFIG_HOME="$DESK/config" SDL_AUDIODRIVER=dummy "$BIN" 2>"$WORK/game.log" &
    GPID=$!
    # The answer that ended the wait is the one judged: asked again, a shell under load can miss the window
    # that it has just listed.
    local seen=""
    for _ in $(seq 100); do seen=$(desk_window); [ -n "$seen" ] && break; game_alive || break; sleep 0.1; done
    if [ -z "$seen" ]; then
        local ended=""
        game_alive || { wait "$GPID"; ended="(the game ended with $?) "; }
        fail "$CASE: no window of the game: $ended$(tail -3 "$WORK/game.log")"
    fi
}

run_case() {
    SW=1920 SH=1080 WANT_W=1024 WANT_H=768
    start_desk_game

    check "full screen at start" wait_state full covers_output
    # The intro follows the dedication after 5 s.
    wait_desk_shot full "$WORK/intro.png" 12 intro_shown || echo "$TEST_NAME: $CASE: no intro seen"
    desk_move "$(sx 500)" "$(sy 300)"
    desk_click
    check "the main menu at start" shown full "the main menu laid out full screen" menu_placed
    check "a lit button under the pointer, full screen" shown full "slot 1 lit" hover_lit

    for round in 1 2 3; do
        desk_alt_enter
        check "round $round: not full screen" wait_state window any
        tiled || check "round $round: the window 1024x768" wait_state window sized
        check "round $round: the window wholly visible" wait_state window inside_area
        if [ "$round" = 1 ]; then
            tiled || ! desk_centres || check "round $round: the window centred" wait_state window centred
        else
            check "round $round: the window where it was the first time" wait_state window same_place
        fi
        check "round $round: the window's picture" shown window "the main menu in the window" menu_placed
        check "round $round: a lit button under the pointer in the window" shown window "slot 1 lit" hover_lit
        # The first round's place is read once its checks are done: a window that started full screen has
        # had no frame yet, lands off by it, and is placed again once its frame shows (GNOME 48 through
        # Xwayland under load was read at 448,175 before that, then held 448,191 every round after).
        if [ "$round" = 1 ]; then
            read -r x y w h _ < <(desk_window)
            FIRST="$x $y $w $h"
        fi
        game_alive || fail "$CASE: the game ended in round $round: $(tail -3 "$WORK/game.log")"
        desk_alt_enter
        check "round $round: full screen again" wait_state full covers_output
        check "round $round: the picture full screen again" shown full "the main menu laid out full screen" menu_placed
    done

    # The output's size changes under the full-screen game.
    SW=1280 SH=720
    desk_output "$SW" "$SH"
    check "full screen on the resized output" wait_state full covers_output
    check "the picture laid out for the resized output" shown full "the main menu laid out at ${SW}x$SH" menu_placed

    # The exit item, where the screen shows it, ends the game.
    read -r x y w h _ < <(desk_window)
    layout "${w:-$SW}" "${h:-$SH}" "${x:-0}" "${y:-0}"
    desk_move "$(sx 500)" "$(sy 650)"
    desk_click
    if wait_game_end 5; then
        check "the exit item quits" test "$GAME_RC" = 0
    else
        check "the exit item quits" false
    fi
    # Only the game's own one-line messages, none of the libraries' chatter.
    check "nothing on stderr" test ! -s "$WORK/game.log" || echo "$TEST_NAME: $CASE: stderr: $(head -3 "$WORK/game.log")"
}

# The compositor gone under a game that has a change not yet saved (the time level stepped from 2 to 3 on
# the difficulty screen): ended (SIGTERM) or killed (SIGKILL), as $END says.
run_loss_case() {
    SW=1920 SH=1080
    start_desk_game
    # Full screen or not (the other cases check that), the picture is scaled into the window.
    wait_desk_shot full "$WORK/intro.png" 15 intro_shown || fail "$CASE: no intro"
    desk_move "$(sx 500)" "$(sy 300)"
    desk_click
    wait_desk_shot full "$WORK/menu.png" 10 main_menu_shown || fail "$CASE: no main menu after the intro"
    desk_move "$(sx 512)" "$(sy 525)" # "ОПЦИИ"
    desk_click
    wait_desk_shot full "$WORK/options.png" 10 options_shown || fail "$CASE: no options menu"
    desk_move "$(sx 512)" "$(sy 465)" # "СЛОЖНОСТЬ"
    desk_click
    wait_desk_shot full "$WORK/difficulty.png" 10 difficulty_shown || fail "$CASE: no difficulty screen"
    # Frame 1, the time level's picture, lit under the pointer, then pressed: its picture changes.
    desk_move "$(sx 300)" "$(sy 500)"
    frame1_lit() { [ "$(count_colour "$1" "$(region 100 8 210 401)" 15% "rgb(255,255,0)")" -gt "$(pixels 150)" ]; }
    wait_desk_shot full "$WORK/before.png" 5 frame1_lit || fail "$CASE: frame 1 is not lit under the pointer"
    convert "$WORK/before.png" -crop "$(region 150 110 160 380)" +repage "$WORK/frame-before.png"
    desk_click
    frame1_changed() {
        convert "$1" -crop "$(region 150 110 160 380)" +repage "$WORK/frame-now.png" &&
            [ "$(differing "$WORK/frame-now.png" "$WORK/frame-before.png" 10%)" -gt "$(pixels 100)" ]
    }
    wait_desk_shot full "$WORK/after.png" 5 frame1_changed || fail "$CASE: the time level's picture did not change on a press"
    local store="$DESK/config/zorvane/settings.reg" display="" e
    [ ! -e "$store" ] || fail "$CASE: the store was written before the compositor went"
    # The display the game was given: the compositor's socket natively, else its X server.
    for e in "${GAME_ENV[@]}"; do
        case $e in
            WAYLAND_DISPLAY=*) [ "$WAY" != wayland ] || display=${e#*=} ;;
            DISPLAY=*) [ "$WAY" = wayland ] || display=${e#*=} ;;
        esac
    done
    desk_end "$([ "$END" = ended ] && echo TERM || echo KILL)"
    stop_input
    # A bound for a loaded machine, where the compositor's X server, and the game after it, were once seen
    # to take longer than 10 s to go (GNOME on Debian testing, the compositor killed).
    wait_game_end 30 || fail "$CASE: the game outlived its compositor (30 s)"
    [ "$GAME_RC" = 1 ] || fail "$CASE: the game ended with $GAME_RC, not 1, when its compositor went: $(tail -3 "$WORK/game.log")"
    # Its own line, and nothing of the libraries'.
    [ "$(cat "$WORK/game.log")" = "zorvane: display $display: the connection to it is lost; the game saves and ends" ] ||
        fail "$CASE: not the one line about the lost display on stderr: $(head -3 "$WORK/game.log")"
    grep -qix '"TimeLevel"=dword:00000003' "$store" ||
        fail "$CASE: the changed level is not in the store: $(grep -i TimeLevel "$store" 2>/dev/null || echo no store)"
}

CASE="${CASES[0]}"
# Where libsdl2 is sdl2-compat, the SDL2 interface over SDL3, the game meets SDL3's behaviour.
SDL=SDL2
[ "$(dpkg-query -W -f='${source:Package}' libsdl2-2.0-0 2>/dev/null || true)" != sdl2-compat ] || SDL=sdl2-compat
if [ -n "$END" ]; then
    run_loss_case
    teardown
    echo "$TEST_NAME: $CASE ($SDL) ok"
    exit 0
fi
run_case
teardown
if expected "*"; then
    [ "$expected_failed" -gt 0 ] ||
        fail "$CASE: every check holds, though the case is listed as failing on $SDL (take it off EXPECTED_FAILURES)"
    echo "$TEST_NAME: $CASE ($SDL): expected to fail as a whole: $expected_failed checks failed"
    exit 0
fi
[ ${#failed[@]} -eq 0 ] || fail "$CASE: ${#failed[@]} checks failed: $(printf '"%s" ' "${failed[@]}")"
[ ${#unexpected_pass[@]} -eq 0 ] ||
    fail "$CASE: listed as failing but holding now (take them off EXPECTED_FAILURES): $(printf '"%s" ' "${unexpected_pass[@]}")"
echo "$TEST_NAME: $CASE ok"
