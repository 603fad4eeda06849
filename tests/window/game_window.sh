#!/usr/bin/env bash
# A game in the real window: name typed, throws, a key that ends it, the table, and the exit item; the new
# row must then be in the settings store. The draws are the clock's, so only what holds for any game is
# checked: two throws leave at least 10 - 2 x 3 = 4 points, which enter an empty table at row 1.
# Usage: game_window.sh PATH/TO/zorvane
set -u
TEST_NAME="window game"
BIN=${1:?usage: game_window.sh PATH/TO/zorvane}
. "$(dirname "$0")/lib.sh"
need_tools xmodmap
[ -x "$BIN" ] || fail "$BIN is not an executable"

start_xvfb
keys_for Cyrillic_i Cyrillic_ve Cyrillic_a Cyrillic_en
start_game "$BIN"
zoom_to_menu 512 400                # the intro zooms into the menu
xdotool mousemove 512 400 click 1   # "НАЧАТЬ ИГРУ"
wait_shot "$WORK/name.png" 10 name_entry_shown || fail "no name entry: $(tail -3 "$WORK/game.log")"
# The letters and the press after them reach the game in the order sent.
xdotool type --delay 100 "иван"
xdotool mousemove 774 700 click 1   # OK: the game starts
# Levels 2, 2, 2: the energy bar as a game of them shows it, segment by segment; the olive side line; the
# grass.
wait_shot "$WORK/game.png" 30 energy_of_a_game ||
    fail "the energy bar shows no energy a game has: $(why energy_is "$WORK/game.png" 10)"
near "$WORK/game.png" 943 300 128 128 0 || fail "no olive side line on the energy bar"
near "$WORK/game.png" 980 312 0 0 0 || fail "the row between two segments is not black"
read -r _ g _ < <(pixel "$WORK/game.png" 500 750)
[ "$g" -ge 180 ] || fail "no grass at the bottom (green $g)"

xdotool mousemove 20 50 click 1     # a throw at the bare wall
xdotool mousemove 400 300 click 1   # and one at a window
xdotool key space                   # any key ends the game
# A loaded machine may have been slow enough for the game to run out of energy and end by itself before the
# throws came: a press then goes on from the end to the table.
row1_red() { [ "$(count_colour "$1" 950x45+40+350 4% "rgb(255,0,0)")" -gt 200 ]; }
over_or_table() { game_over_shown "$1" || row1_red "$1"; }
wait_shot "$WORK/over.png" 10 over_or_table || fail "no end of the game after a key"
if game_over_shown "$WORK/over.png"; then
    xdotool mousemove 300 300 click 1   # on to the table
fi
wait_shot "$WORK/table.png" 10 row1_red || true
red=$(count_colour "$WORK/table.png" 950x45+40+350 4% "rgb(255,0,0)")
[ "$red" -gt 200 ] || fail "row 1 of the table is not red ($red red pixels)"
near "$WORK/table.png" 573 690 255 255 255 || fail "no white frame round the table's OK"

xdotool mousemove 774 720 click 1   # OK: the main menu
wait_shot "$WORK/menu.png" 10 main_menu_shown || fail "no main menu after the table"
xdotool mousemove 512 640 click 1   # "ВЫХОД"
wait_game_end 5 || fail "the exit item did not end the game"
[ "$GAME_RC" = 0 ] || fail "the game exited with $GAME_RC: $(tail -3 "$WORK/game.log")"
STORE="$XDG_CONFIG_HOME/zorvane/settings.reg"
[ -f "$STORE" ] || fail "no settings store after the exit"
name1=$(iconv -f UTF-8 -t UTF-8 "$STORE" 2>/dev/null | grep -i '"Name1"' || true)
case "$name1" in *ИВАН*) ;; *) fail "row 1 of the stored table is not ИВАН: ${name1:-missing}" ;; esac
score1=$(grep -i '"Score1"' "$STORE" | sed 's/.*dword://')
[ -n "$score1" ] || fail "no Score1 in the store"
[ $(( 16#$score1 )) -ge 4 ] || fail "stored score $(( 16#$score1 )) is below 4"
grep -qi '"Name2"="\[пусто\]"' "$STORE" || fail "the old row 1 did not move down to row 2"
echo "$TEST_NAME: ok"
