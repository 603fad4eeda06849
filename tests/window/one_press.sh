#!/usr/bin/env bash
# One click, one press: in a window under each window manager, where the manager holds every press for its
# click-to-focus before it lets it through, a click on the intro zooms into the main menu and goes no
# further, a click on ОПЦИИ opens the options and nothing in them; the input log the game recorded holds one
# press for each click.
# Usage: one_press.sh PATH/TO/zorvane [WM]   (one case, all unless named; --cases lists them)
set -u
TEST_NAME="window one_press"
. "$(dirname "$0")/lib.sh"

CASES=(openbox fluxbox icewm)
choose_case "$@"
BIN=${1:?usage: one_press.sh PATH/TO/zorvane [WM]}
need_tools xwininfo
for c in "${CASES[@]}"; do need "$c"; done
[ -x "$BIN" ] || fail "$BIN is not an executable"

presses() { grep -c ' down 1 ' "$WORK/run.log"; }

for wm in "${CASES[@]}"; do
    start_xvfb 1280x1024  # room for the title bar above the whole picture
    start_wm "$wm"
    rm -f "$WORK/run.log"
    start_game "$BIN" --window --record "$WORK/run.log"
    wait_game_window
    wait_placed_shot window "$WORK/intro.png" 30 intro_shown || fail "$wm: no intro: $(tail -2 "$WORK/game.log")"
    # On slot 0's place (НАЧАТЬ ИГРУ): a second press there after the zoom would open the name entry.
    xdotool mousemove "$(sx 500)" "$(sy 400)" click 1
    wait_placed_shot window "$WORK/menu.png" 30 main_menu_shown ||
        fail "$wm: no main menu after one click on the intro$(name_entry_shown "$WORK/menu.png" && echo ': the name entry')"
    xdotool mousemove "$(sx 512)" "$(sy 525)" click 1  # ОПЦИИ
    wait_placed_shot window "$WORK/options.png" 30 options_shown || fail "$wm: no options after one click on ОПЦИИ"
    # ГЛАВНОЕ МЕНЮ, then ВЫХОД: the game ends, every press it took in its log.
    xdotool mousemove "$(sx 512)" "$(sy 645)" click 1
    wait_placed_shot window "$WORK/back.png" 30 main_menu_shown || fail "$wm: no main menu after one click on ГЛАВНОЕ МЕНЮ"
    xdotool mousemove "$(sx 500)" "$(sy 650)" click 1
    wait_game_end 30 || fail "$wm: a click on ВЫХОД did not end the game"
    [ "$GAME_RC" = 0 ] || fail "$wm: the game exited with $GAME_RC: $(tail -3 "$WORK/game.log")"
    [ "$(presses)" = 4 ] || fail "$wm: 4 clicks, $(presses) presses in the log: $(grep ' down ' "$WORK/run.log" | tr '\n' ';')"
    echo "$TEST_NAME: $wm ok"
    stop_xvfb
done
echo "$TEST_NAME: ok"
