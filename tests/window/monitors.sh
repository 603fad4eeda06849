#!/usr/bin/env bash
# Desktops that Xvfb cannot be, on a nested server: two monitors of different sizes, where full screen goes
# to the monitor that holds the window, at its size; and a screen that changes its size under the game,
# which lays the picture out again for the new size instead of ending. Bare and under openbox; the picture,
# the pointer still and moved, and the exit item clicked where the screen shows it.
# Usage: monitors.sh PATH/TO/zorvane
set -u
TEST_NAME="window monitors"
BIN=${1:?usage: monitors.sh PATH/TO/zorvane}
. "$(dirname "$0")/lib.sh"
need_tools xwininfo xrandr Xephyr openbox
[ -x "$BIN" ] || fail "$BIN is not an executable"

# What the desktop does, and the window manager.
CASES=(
    "second-monitor bare"
    "second-monitor openbox"
    "screen-resized bare"
    "screen-resized openbox"
    "window-screen-resized openbox"
)

# The window's geometry "X Y W H".
geometry() { xwininfo -id "$WIN" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
    /Width:/ { w = $2 } /Height:/ { h = $2 } END { print x, y, w, h }'; }
wait_geometry() { for _ in $(seq 50); do [ "$(geometry)" = "$1" ] && return 0; sleep 0.1; done; return 1; }
# The intro where the window now is (a managed window is put in its place some time after it shows).
intro_at_window() { read -r OX OY _ < <(geometry); intro_shown "$1"; }
# The main menu as the layout puts it: the column, and its frame's bottom row 676 white (not cut off).
menu_whole() { menu_shown "$1" && NEAR=40 near "$1" "$(sx 512)" "$(sy 676)" 255 255 255; }
exit_lit() { slot_lit 4 "$1"; }

to_menu() {
    wait_shot "$WORK/intro.png" 10 "$@" || fail "$what: no intro: $(tail -2 "$WORK/game.log")"
    xdotool mousemove --window "$WIN" 300 200 click 1
    wait_shot "$WORK/menu.png" 5 menu_shown || fail "$what: no main menu"
}

click_exit() {
    xdotool mousemove "$(sx 500)" "$(sy 650)"
    wait_shot "$WORK/exit.png" 3 exit_lit || fail "$what: the pointer on the exit item does not light it"
    xdotool click 1
    wait_game_end 5 || fail "$what: a click on the exit item did not end the game"
    [ "$GAME_RC" = 0 ] || fail "$what: the game exited with $GAME_RC: $(tail -3 "$WORK/game.log")"
}

for c in "${CASES[@]}"; do
    read -r kind wm <<<"$c"
    what="$kind $wm"
    case $kind in
    second-monitor)
        # Monitor 1 at 0,0 1280 x 1024; monitor 2 at 1280,0 1024 x 768.
        start_xephyr -screen 1280x1024 -screen 1024x768 +xinerama
        [ "$wm" != bare ] && start_wm "$wm"
        start_game "$BIN" --window
        wait_game_window
        S=1
        to_menu intro_at_window
        xdotool windowmove "$WIN" 1300 0
        for _ in $(seq 50); do read -r x _ < <(geometry); [ "$x" -ge 1280 ] && break; sleep 0.1; done
        [ "$x" -ge 1280 ] || fail "$what: the window did not move to the second monitor"
        xdotool key alt+Return
        wait_geometry "1280 0 1024 768" || fail "$what: full screen is $(geometry), not the second monitor"
        layout 1024 768 1280 0
        wait_shot "$WORK/full.png" 3 menu_whole || fail "$what: the menu is not laid out for the second monitor"
        # Back to a window on the same monitor, and full screen there again.
        xdotool key alt+Return
        for _ in $(seq 50); do read -r x _ w h < <(geometry); [ "$x $w $h" != "1280 1024 768" ] && break; sleep 0.1; done
        read -r x y w h < <(geometry)
        [ "$w $h" = "1024 768" ] && [ "$x" -ge 1280 ] || fail "$what: the window is $x $y $w $h, not 1024 x 768 on the second monitor"
        xdotool key alt+Return
        wait_geometry "1280 0 1024 768" || fail "$what: full screen again is $(geometry), not the second monitor"
        layout 1024 768 1280 0
        wait_shot "$WORK/again.png" 3 menu_whole || fail "$what: the menu is not laid out for the second monitor again"
        click_exit
        ;;
    screen-resized | window-screen-resized)
        start_xephyr -screen 1920x1080
        [ "$wm" != bare ] && start_wm "$wm"
        if [ "$kind" = screen-resized ]; then
            start_game "$BIN"
            wait_game_window
            layout 1920 1080 0 0
            to_menu intro_shown
        else
            start_game "$BIN" --window
            wait_game_window
            S=1
            to_menu intro_at_window
        fi
        # A pointer that the new layout puts on slot 1, and the old one beside the column.
        px=375 py=578
        [ "$(slot_at $px $py)" != 1 ] || fail "$what: the test's point is on slot 1 before the change"
        xdotool mousemove $px $py
        xrandr -s 1280x1024 2>/dev/null || fail "$what: xrandr could not resize the screen"
        if [ "$kind" = screen-resized ]; then
            wait_geometry "0 0 1280 1024" || fail "$what: full screen is $(geometry) after the screen's change"
            layout 1280 1024 0 0
            wait_shot "$WORK/resized.png" 5 menu_whole || fail "$what: the menu is not laid out for 1280 x 1024"
            wait_shot "$WORK/hover.png" 3 slot_lit 1 || fail "$what: the still pointer does not light slot 1"
        else
            read -r x y w h < <(geometry)
            [ "$w $h" = "1024 768" ] || fail "$what: the window became $w x $h"
            game_alive || fail "$what: the game ended at the screen's change"
            OX=$x OY=$y
        fi
        click_exit
        ;;
    esac
    echo "$TEST_NAME: $what ok"
    stop_xvfb
done
echo "$TEST_NAME: ok"
