#!/usr/bin/env bash
# Real-window test of the difficulty screen: through the options menu in the real binary, frames clicked, the
# lit frame checked on a screenshot, then back to the main menu and out, and the new levels read from the store.
# Usage: options.sh PATH/TO/zorvane
set -u
TEST_NAME="window options"
BIN=${1:?usage: options.sh PATH/TO/zorvane}
. "$(dirname "$0")/lib.sh"
need_tools
[ -x "$BIN" ] || fail "$BIN is not an executable"

click() { xdotool mousemove "$1" "$2" click 1; }
# Waits for a screen, named by its check in lib.sh, before the next press goes to it.
await() { wait_shot "$WORK/$1.png" 10 "$1_shown" || fail "no $1 screen: $(tail -3 "$WORK/game.log")"; }

start_xvfb
start_game "$BIN"
# The dedication for 5 s, then the intro; a press zooms into the main menu.
zoom_to_menu 500 400
click 512 525  # "ОПЦИИ"
await options
click 512 465  # "СЛОЖНОСТЬ"
await difficulty

# A fresh store starts every level at 2: time 2 -> 3, weapons 2 -> 3 -> 1, energy 2 -> 3. The presses reach
# the screen in order, so none waits for the one before.
click 300 500
click 500 500
click 500 500
click 720 500
frame3_lit() { near "$1" 628 401 255 255 0; }
wait_shot "$WORK/difficulty.png" 5 frame3_lit || true
near "$WORK/difficulty.png" 628 401 255 255 0 || fail "the frame under the cursor is not lit"
near "$WORK/difficulty.png" 208 401 128 128 0 || fail "frame 1 is lit without the cursor on it"
near "$WORK/difficulty.png" 418 401 128 128 0 || fail "frame 2 is lit without the cursor on it"
near "$WORK/difficulty.png" 573 700 255 255 255 || fail "no white frame around OK"

click 774 700  # "OK": back to the options
await options
click 512 645  # "ГЛАВНОЕ МЕНЮ"
await main_menu
click 512 645  # "ВЫХОД"
wait_game_end 5 || fail "the exit item did not end the game"
[ "$GAME_RC" = 0 ] || fail "the game exited with $GAME_RC: $(tail -3 "$WORK/game.log")"

store="$XDG_CONFIG_HOME/zorvane/settings.reg"
[ -f "$store" ] || fail "no settings store at $store"
for want in '"TimeLevel"=dword:00000003' '"WeaponLevel"=dword:00000001' '"EnergyLevel"=dword:00000003'; do
    grep -qiF "$want" "$store" || fail "the store lacks $want: $(grep -i level "$store" | tr '\n' ' ')"
done
echo "window options: ok"
