#!/usr/bin/env bash
# Real-window test of the opening sequence and the main menu: dedication, intro and zoom in the real binary
# full screen, then the menu's stripes on a screenshot, a highlighted and a plain button, and the exit item.
# Usage: menus.sh PATH/TO/zorvane
set -u
TEST_NAME="window menus"
BIN=${1:?usage: menus.sh PATH/TO/zorvane}
. "$(dirname "$0")/lib.sh"
need_tools
[ -x "$BIN" ] || fail "$BIN is not an executable"

start_xvfb
start_game "$BIN"
# The dedication's picture, which stands alone: the screen left of it is black.
wait_shot "$WORK/dedication.png" 10 dedication_shown ||
    fail "no dedication (lit right of x=600, black left of it): $(tail -3 "$WORK/game.log")"

# The intro comes 5 s after the dedication; its notice is white text at row 754 and below.
wait_shot "$WORK/intro.png" 15 intro_shown || true
game_alive || fail "the game ended early: $(tail -3 "$WORK/game.log")"
lit=$(count_bright "$WORK/intro.png" 60% 900x12+55+754)
[ "$lit" -gt 200 ] || fail "no legal notice on the intro ($lit bright pixels)"

# A press on slot 0's place starts the zoom; the cursor stays there, so the menu opens with slot 0 lit.
xdotool mousemove 500 400 click 1
menu_settled() { main_menu_shown "$1" && near "$1" 243 377 255 255 0; }
wait_shot "$WORK/menu.png" 10 menu_settled || true
game_alive || fail "the game ended during the zoom: $(tail -3 "$WORK/game.log")"
main_menu_shown "$WORK/menu.png" || fail "no main menu after the zoom"
near "$WORK/menu.png" 243 377 255 255 0 || fail "slot 0 is not highlighted"
near "$WORK/menu.png" 263 437 128 128 0 || fail "slot 1 is not plain"
near "$WORK/menu.png" 243 497 128 128 0 || fail "slot 2 is not plain"
near "$WORK/menu.png" 241 500 255 255 255 || fail "no white frame around the column"
# Unpainted half of the stripes stays black.
near "$WORK/menu.png" 263 377 0 0 0 || fail "slot 0's stripes are not hatched"

# Moving onto slot 1 moves the highlight.
xdotool mousemove 500 450
slot1_lit() { near "$1" 263 437 255 255 0; }
wait_shot "$WORK/menu2.png" 5 slot1_lit || true
near "$WORK/menu2.png" 243 377 128 128 0 || fail "slot 0 is still lit after leaving it"
near "$WORK/menu2.png" 263 437 255 255 0 || fail "slot 1 is not lit under the cursor"

# "ВЫХОД" closes the window: the program ends by itself and the settings are saved.
xdotool mousemove 500 650 click 1
wait_game_end 5 || fail "the exit item did not end the game"
[ "$GAME_RC" = 0 ] || fail "the game exited with $GAME_RC: $(tail -3 "$WORK/game.log")"
[ -f "$XDG_CONFIG_HOME/zorvane/settings.reg" ] || fail "the exit item did not save the settings"
echo "window menus: ok"
