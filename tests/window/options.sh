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

click() { xdotool mousemove "$1" "$2" click 1; sleep "${3:-0.5}"; }

start_xvfb
start_game "$BIN"
# The dedication for 5 s, then the intro; a press zooms into the main menu.
sleep 5.5
click 500 400 1.5
game_alive || fail "the game ended before the menu: $(tail -3 "$WORK/game.log")"
click 512 525  # "ОПЦИИ"
click 512 465  # "СЛОЖНОСТЬ"
game_alive || fail "the game ended on the way to the difficulty screen: $(tail -3 "$WORK/game.log")"

# A fresh store starts every level at 2: time 2 -> 3, weapons 2 -> 3 -> 1, energy 2 -> 3.
click 300 500 0.3
click 500 500 0.3
click 500 500 0.3
click 720 500
shot "$WORK/difficulty.png"
near "$WORK/difficulty.png" 628 401 255 255 0 || fail "the frame under the cursor is not lit"
near "$WORK/difficulty.png" 208 401 128 128 0 || fail "frame 1 is lit without the cursor on it"
near "$WORK/difficulty.png" 418 401 128 128 0 || fail "frame 2 is lit without the cursor on it"
near "$WORK/difficulty.png" 573 700 255 255 255 || fail "no white frame around OK"

click 774 700  # "OK": back to the options
click 512 645  # "ГЛАВНОЕ МЕНЮ"
click 512 645 0.1  # "ВЫХОД"
wait_game_end 5 || fail "the exit item did not end the game"
[ "$GAME_RC" = 0 ] || fail "the game exited with $GAME_RC: $(tail -3 "$WORK/game.log")"

store="$XDG_CONFIG_HOME/zorvane/settings.reg"
[ -f "$store" ] || fail "no settings store at $store"
for want in '"TimeLevel"=dword:00000003' '"WeaponLevel"=dword:00000001' '"EnergyLevel"=dword:00000003'; do
    grep -qiF "$want" "$store" || fail "the store lacks $want: $(grep -i level "$store" | tr '\n' ' ')"
done
echo "window options: ok"
