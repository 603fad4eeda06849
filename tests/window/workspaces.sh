#!/usr/bin/env bash
# A workspace switch and back under each window manager, full screen and in a window, on the menu or in a
# game, leaves the game running and its picture as it was; a real minimise then saves the settings and
# ends it.
# Usage: workspaces.sh PATH/TO/zorvane [WM MODE]   (one case, all unless named; --cases lists them)
set -u
TEST_NAME="window workspaces"
. "$(dirname "$0")/lib.sh"

CASES=(
    "openbox game"
    "openbox full"
    "openbox window"
    "fluxbox full"
    "fluxbox window"
    "icewm full"
    "icewm window"
)
choose_case "$@"
BIN=${1:?usage: workspaces.sh PATH/TO/zorvane [WM MODE]}
need_tools xwininfo wmctrl
for c in "${CASES[@]}"; do need "${c% *}"; done
[ -x "$BIN" ] || fail "$BIN is not an executable"

# The game's building: the grass along its foot (the menus are black there).
building_shown() { [ "$(pixel "$1" "$(sx 500)" "$(sy 750)" | cut -d' ' -f2)" -ge 150 ]; }
# The picture alone, for a manager's toolbar clock ticks beside it; as it was before the switch, which
# $WORK/before-picture.png holds.
picture_of() { convert "$1" -crop "$(region 1024 768 0 0)" +repage "$2"; }
as_before() {
    picture_of "$1" "$WORK/after-picture.png" &&
        [ "$(differing "$WORK/before-picture.png" "$WORK/after-picture.png" 5%)" -lt 200 ]
}
map_state() { xwininfo -id "$WIN" | awk '/Map State/ { print $3 }'; }
# Waits up to 30 s for the window's map state to be one of those named (a loaded machine's manager may take
# seconds).
wait_map() {
    local state
    for _ in $(seq 300); do
        state=$(map_state)
        for want in "$@"; do [ "$state" = "$want" ] && return 0; done
        sleep 0.1
    done
    return 1
}

for c in "${CASES[@]}"; do
    read -r wm mode <<<"$c"
    what="$wm $mode"
    start_xvfb 1280x1024  # room for a managed window's title bar above the whole picture
    start_wm "$wm"
    if [ "$mode" = window ]; then start_game "$BIN" --window; else start_game "$BIN"; fi
    wait_game_window
    wait_map IsViewable || fail "$what: the window is not shown"
    # Full screen scales the picture; a window shows it 1:1 where the manager put it, below its title bar,
    # some time after it shows: each screenshot is looked at where the window was while it was taken.
    fit=window
    if [ "$mode" != window ]; then
        fit=full
        wait_geometry "0 0 1280 1024" || fail "$what: full screen is $(geometry), not the desktop"
    fi
    wait_placed_shot "$fit" "$WORK/intro.png" 10 intro_shown || fail "$what: no intro"
    # A click on the intro, away from where the menu's buttons come.
    xdotool mousemove --window "$WIN" 500 300 click 1
    wait_placed_shot "$fit" "$WORK/before.png" 5 menu_shown || fail "$what: no main menu"
    if [ "$mode" = game ]; then
        # "НАЧАТЬ ИГРУ", then "OK" once the name entry shows: a game in progress.
        xdotool mousemove "$(sx 512)" "$(sy 400)" click 1
        wait_placed_shot "$fit" "$WORK/name.png" 5 name_entry_shown || fail "$what: no name entry"
        xdotool mousemove "$(sx 774)" "$(sy 700)" click 1
        wait_placed_shot "$fit" "$WORK/before.png" 5 building_shown || fail "$what: no game"
    fi
    picture_of "$WORK/before.png" "$WORK/before-picture.png"
    wmctrl -s 1
    wait_map IsUnMapped IsUnviewable || fail "$what: the window stays shown on another workspace"
    wmctrl -s 0
    wait_map IsViewable || fail "$what: the window is not shown again"
    game_alive || fail "$what: the game ended on a workspace switch: $(tail -2 "$WORK/game.log")"
    if [ "$mode" = game ]; then
        # The game's clock ran on meanwhile (left alone, a game is over in a few seconds): its building,
        # in play or under the game-over text, is what must be back.
        wait_placed_shot "$fit" "$WORK/after.png" 5 building_shown || fail "$what: the game is not shown again"
    else
        # The manager's own note of the workspace may stand over the picture for a moment.
        wait_placed_shot "$fit" "$WORK/after.png" 5 as_before ||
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
