#!/usr/bin/env bash
# What the player changed is in the settings store however the game ends from outside: the terminal closing
# (SIGHUP), the quit key (SIGQUIT), the X server ending under it (a logout) or killed.
# Usage: store_kept.sh PATH/TO/zorvane [CASE]
set -u
TEST_NAME="window store_kept"
BIN=${1:?usage: store_kept.sh PATH/TO/zorvane [CASE]}
. "$(dirname "$0")/lib.sh"
CASES=("hangup" "quit" "display ended" "display killed")
choose_case "$@"
need_tools
[ -x "$BIN" ] || fail "$BIN is not an executable"

STORE=""
click() { xdotool mousemove "$1" "$2" click 1; }
await() { wait_shot "$WORK/$1.png" 10 "$1_shown" || fail "no $1 screen: $(tail -3 "$WORK/game.log")"; }
value() { grep -i "^\"$1\"=" "$STORE" 2>/dev/null | tail -1 | cut -d= -f2-; }
# Everything in frame 1 of the difficulty screen, the picture of the time level, as it is now.
frame1() { convert "$1" -crop 150x110+160+380 +repage "$2"; }

# The time level stepped from 2 to 3 on the difficulty screen: a change that lives in memory only, until the
# game closes. Returns once the screen shows it.
change_time_level() {
    zoom_to_menu 500 400
    click 512 525 # "ОПЦИИ"
    await options
    click 512 465 # "СЛОЖНОСТЬ"
    await difficulty
    xdotool mousemove 300 500
    frame1_lit() { near "$1" 208 401 255 255 0; }
    wait_shot "$WORK/before.png" 5 frame1_lit || fail "frame 1 is not lit under the cursor"
    frame1 "$WORK/before.png" "$WORK/frame-before.png"
    xdotool click 1
    frame1_changed() { frame1 "$1" "$WORK/frame-now.png" && [ "$(differing "$WORK/frame-now.png" "$WORK/frame-before.png" 10%)" -gt 100 ]; }
    wait_shot "$WORK/after.png" 5 frame1_changed || fail "the time level's picture did not change on a press"
    [ -z "$(value TimeLevel)" ] || fail "the level was saved before the game ended: $(value TimeLevel)"
}

start_xvfb
private_home
STORE="$XDG_CONFIG_HOME/zorvane/settings.reg"
case "${CASES[0]}" in
hangup | quit)
    # A job started with & by a shell without job control ignores SIGQUIT, and the game keeps a signal ignored
    # as it found it (as after nohup): this one is started as a desktop starts it, with every signal's default.
    start_game env --default-signal "$BIN"
    wait_game_window
    change_time_level
    sig=$([ "${CASES[0]}" = hangup ] && echo HUP || echo QUIT)
    kill -"$sig" "$GPID"
    wait_game_end 5 || fail "SIG$sig did not end the game"
    [ "$GAME_RC" = 0 ] || fail "SIG$sig ended the game with $GAME_RC: $(tail -3 "$WORK/game.log")"
    ;;
"display ended" | "display killed")
    start_game "$BIN"
    wait_game_window
    change_time_level
    sig=$([ "${CASES[0]}" = "display ended" ] && echo TERM || echo KILL)
    kill -"$sig" "$XPID"
    wait "$XPID" 2>/dev/null
    XPID=""
    wait_game_end 5 || fail "the game outlived its X server"
    [ "$GAME_RC" = 1 ] || fail "the game ended with $GAME_RC, not 1, when its display went: $(tail -3 "$WORK/game.log")"
    grep -q "^zorvane: display $DISPLAY: the connection to it is lost; the game saves and ends$" "$WORK/game.log" ||
        fail "no line about the lost display: $(tail -3 "$WORK/game.log")"
    ;;
esac
[ "$(value TimeLevel)" = dword:00000003 ] || fail "the changed level is not in the store: $(value TimeLevel)"
echo "$TEST_NAME: ${CASES[0]}: ok"
