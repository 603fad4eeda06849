#!/usr/bin/env bash
# A workspace switch and back under each window manager, full screen and in a window, on the menu or in a
# game, leaves the game running and its picture as it was; a real minimise then saves the settings and
# ends it.
# Usage: workspaces.sh PATH/TO/zorvane
set -u
TEST_NAME="window workspaces"
BIN=${1:?usage: workspaces.sh PATH/TO/zorvane}
. "$(dirname "$0")/lib.sh"
need_tools xwininfo wmctrl openbox fluxbox icewm
[ -x "$BIN" ] || fail "$BIN is not an executable"

CASES=(
    "openbox game"
    "openbox full"
    "openbox window"
    "fluxbox full"
    "fluxbox window"
    "icewm full"
    "icewm window"
)

# The intro where the window now is: a managed window is put in its place some time after it shows.
intro_here() {
    [ "$mode" = window ] && read -r OX OY < <(window_at "$WIN")
    intro_shown "$1"
}
# The game's building: the grass along its foot (the menus are black there).
building_shown() { [ "$(pixel "$1" "$(sx 500)" "$(sy 750)" | cut -d' ' -f2)" -ge 150 ]; }
not() { ! "$@"; }
# The picture as it was before the switch; only the picture, for a manager's toolbar clock ticks beside it.
picture_of() { convert "$1" -crop "$(region 1024 768 0 0)" +repage "$2"; }
as_before() {
    picture_of "$WORK/before.png" "$WORK/before-picture.png" && picture_of "$1" "$WORK/after-picture.png" &&
        [ "$(differing "$WORK/before-picture.png" "$WORK/after-picture.png" 5%)" -lt 200 ]
}
map_state() { xwininfo -id "$WIN" | awk '/Map State/ { print $3 }'; }
wait_map() { for _ in $(seq 50); do [ "$(map_state)" = "$1" ] && return 0; sleep 0.1; done; return 1; }

for c in "${CASES[@]}"; do
    read -r wm mode <<<"$c"
    what="$wm $mode"
    start_xvfb 1280x1024  # room for a managed window's title bar above the whole picture
    start_wm "$wm"
    if [ "$mode" = window ]; then start_game "$BIN" --window; else start_game "$BIN"; fi
    wait_game_window
    wait_map IsViewable || fail "$what: the window is not shown"
    # Full screen scales the picture; a window shows it 1:1 where the manager put it, below its title bar.
    layout 1280 1024 0 0
    [ "$mode" = window ] && S=1
    wait_shot "$WORK/intro.png" 10 intro_here || fail "$what: no intro"
    # A click on the intro, away from where the menu's buttons come.
    xdotool mousemove --window "$WIN" 500 300 click 1
    wait_shot "$WORK/before.png" 5 menu_shown || fail "$what: no main menu"
    if [ "$mode" = game ]; then
        # "НАЧАТЬ ИГРУ", then "OK" once the name entry shows: a game in progress.
        xdotool mousemove "$(sx 512)" "$(sy 400)" click 1
        wait_shot "$WORK/name.png" 5 not menu_shown || fail "$what: no name entry"
        xdotool mousemove "$(sx 774)" "$(sy 700)" click 1
        wait_shot "$WORK/before.png" 5 building_shown || fail "$what: no game"
    fi
    wmctrl -s 1
    wait_map IsUnMapped || wait_map IsUnviewable || fail "$what: the window stays shown on another workspace"
    wmctrl -s 0
    wait_map IsViewable || fail "$what: the window is not shown again"
    game_alive || fail "$what: the game ended on a workspace switch: $(tail -2 "$WORK/game.log")"
    if [ "$mode" = game ]; then
        # The game's clock ran on meanwhile (left alone, a game is over in a few seconds): its building,
        # in play or under the game-over text, is what must be back.
        wait_shot "$WORK/after.png" 5 building_shown || fail "$what: the game is not shown again"
    else
        # The manager's own note of the workspace may stand over the picture for a moment.
        wait_shot "$WORK/after.png" 5 as_before ||
            fail "$what: the picture after the switch differs in $(differing "$WORK/before-picture.png" "$WORK/after-picture.png" 5%) pixels"
    fi
    # The minimise that ends the program, with the settings saved first.
    xdotool windowminimize "$WIN"
    wait_game_end 5 || fail "$what: a minimise did not end the game"
    [ -f "$XDG_CONFIG_HOME/zorvane/settings.reg" ] || fail "$what: no settings saved at the minimise"
    rm -rf "$XDG_CONFIG_HOME/zorvane"
    echo "$TEST_NAME: $what ok"
    stop_xvfb
done
echo "$TEST_NAME: ok"
