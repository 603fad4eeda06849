#!/usr/bin/env bash
# What the player changed is in the settings store however the game ends from outside: the terminal closing
# (SIGHUP), the quit key (SIGQUIT), the X server ending under it (a logout) or killed; a result that entered
# the table is there even after kill -9; and a second copy on the same store keeps the first copy's result,
# and shows it in its table as soon as the table is shown, without writing the store.
# Usage: store_kept.sh PATH/TO/zorvane [CASE]
set -u
TEST_NAME="window store_kept"
BIN=${1:?usage: store_kept.sh PATH/TO/zorvane [CASE]}
. "$(dirname "$0")/lib.sh"
CASES=("hangup" "quit" "display ended" "display killed" "kill after a result" "two copies" "two copies table")
choose_case "$@"
need_tools xmodmap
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

# From the main menu: a game under the typed name, ended at once by a key (its 10 points enter any table
# whose row 5 holds less), and on to the table. Returns once the table shows.
play_a_result() {
    click 512 400 # "НАЧАТЬ ИГРУ"
    await name_entry
    xdotool type --delay 100 "$1"
    click 774 700 # OK: the game starts
    wait_shot "$WORK/game.png" 10 energy_of_a_game || fail "no game: $(tail -3 "$WORK/game.log")"
    xdotool key space
    await game_over
    click 300 300
    # The white frame round the table's OK, two corners of it.
    table_shown() { near "$1" 573 690 255 255 255 && near "$1" 974 751 255 255 255; }
    wait_shot "$WORK/table.png" 10 table_shown || fail "no table after the game"
}

# The stored name of row n, as UTF-8.
stored_name() { value "Name$1" | sed 's/^"//; s/"$//'; }
stored_score() { local v; v=$(value "Score$1"); [ -n "$v" ] && echo $(( 16#${v#dword:} )); }

# Two copies on one store. Copy B is started first and left at its intro (intro) or its main menu (menu);
# copy A, started after it, covers it, plays a result under the name ИВАН (saved as it enters the table),
# with "table" shows its table again from its main menu into $WORK/a-table.png, and ends by its exit item.
# Sets BPID and BWIN, B's process and window.
copy_a_plays_over_copy_b() {
    BPID=""
    trap 'rc=$?; end_process "$BPID"; cleanup $rc' EXIT
    start_game "$BIN"
    wait_game_window
    [ "$1" = menu ] && zoom_to_menu 500 400
    BPID=$GPID BWIN=$WIN
    mv "$WORK/game.log" "$WORK/b.log"
    start_game "$BIN"
    wait_game_window
    zoom_to_menu 500 400
    play_a_result "иван"
    click 774 720 # OK: the main menu
    await main_menu
    if [ "${2:-}" = table ]; then
        click 512 465 # "ТАБЛИЦА РЕКОРДОВ"
        wait_shot "$WORK/a-table.png" 10 table_shown || fail "copy A shows no table from its menu"
        click 774 720 # OK: the main menu
        await main_menu
    fi
    click 512 645 # "ВЫХОД"
    wait_game_end 5 || fail "the exit item did not end copy A"
    [ "$(stored_name 1)" = ИВАН ] || fail "copy A did not save its result: $(value Name1)"
}
# Copy B is the game the helpers drive again, its window given the keyboard as a window manager gives it to
# the window left on the screen.
back_to_copy_b() {
    GPID=$BPID
    mv "$WORK/b.log" "$WORK/game.log"
    xdotool windowfocus --sync "$BWIN"
}

start_xvfb
private_home
STORE="$XDG_CONFIG_HOME/zorvane/settings.reg"
keys_for Cyrillic_i Cyrillic_ve Cyrillic_a Cyrillic_en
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
"kill after a result")
    start_game "$BIN"
    wait_game_window
    zoom_to_menu 500 400
    play_a_result "иван"
    kill -KILL "$GPID"
    wait "$GPID" 2>/dev/null
    GPID=""
    [ "$(stored_name 1)" = ИВАН ] || fail "row 1 of the store is not the result: $(value Name1)"
    [ "$(stored_score 1)" = 10 ] || fail "row 1's score is $(value Score1), not 10"
    [ "$(stored_name 2)" = "[пусто]" ] || fail "the empty row 1 did not move to row 2: $(value Name2)"
    echo "$TEST_NAME: ${CASES[0]}: ok"
    exit 0
    ;;
"two copies")
    copy_a_plays_over_copy_b intro
    # B, which read the store before A's result, plays one of its own with the same score: the older result,
    # A's, keeps the higher place.
    back_to_copy_b
    zoom_to_menu 500 400
    play_a_result "нина"
    close_game 5 || fail "copy B did not end on a close"
    BPID=""
    [ "$(stored_name 1)" = ИВАН ] || fail "copy B lost copy A's result: row 1 is $(value Name1)"
    [ "$(stored_name 2)" = НИНА ] || fail "copy B's own result is not in row 2: $(value Name2)"
    [ "$(stored_name 3)" = "[пусто]" ] || fail "row 3 is not the first empty row: $(value Name3)"
    n=$(grep -ci '^"Name[0-9]"="ИВАН"' "$STORE")
    [ "$n" = 1 ] || fail "copy A's row stands $n times in the store"
    echo "$TEST_NAME: ${CASES[0]}: ok"
    exit 0
    ;;
"two copies table")
    copy_a_plays_over_copy_b menu table
    cp "$STORE" "$WORK/store-before"
    # B read the store before A's result and has saved nothing since: its table, shown from its menu, is the
    # store's as A showed it, and the store is as A left it.
    back_to_copy_b
    await main_menu
    click 512 465 # "ТАБЛИЦА РЕКОРДОВ"
    wait_shot "$WORK/b-table.png" 10 table_shown || fail "copy B shows no table from its menu"
    n=$(differing "$WORK/b-table.png" "$WORK/a-table.png" 0) ||
        fail "copy B's table is not the one copy A saved: $n pixels differ (row 1 is copy A's result)"
    cmp -s "$STORE" "$WORK/store-before" || fail "showing the table wrote the store"
    close_game 5 || fail "copy B did not end on a close"
    BPID=""
    [ "$(stored_name 1)" = ИВАН ] || fail "copy B lost copy A's result: row 1 is $(value Name1)"
    n=$(grep -ci '^"Name[0-9]"="ИВАН"' "$STORE")
    [ "$n" = 1 ] || fail "copy A's row stands $n times in the store"
    echo "$TEST_NAME: ${CASES[0]}: ok"
    exit 0
    ;;
esac
[ "$(value TimeLevel)" = dword:00000003 ] || fail "the changed level is not in the store: $(value TimeLevel)"
echo "$TEST_NAME: ${CASES[0]}: ok"
