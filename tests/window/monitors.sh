#!/usr/bin/env bash
# Desktops that Xvfb cannot be, on a nested server: two monitors of different sizes, where full screen goes
# to the monitor that holds the window, at its size; and a screen that changes its size under the game,
# which lays the picture out again for the new size instead of ending. Bare and under openbox; the picture,
# the pointer still and moved, and the exit item clicked where the screen shows it.
# Usage: monitors.sh PATH/TO/zorvane [KIND WM]   (one case, all unless named; --cases lists them)
set -u
TEST_NAME="window monitors"
. "$(dirname "$0")/lib.sh"

# What the desktop does, and the window manager.
CASES=(
    "second-monitor bare"
    "second-monitor openbox"
    "screen-resized bare"
    "screen-resized openbox"
    "window-screen-resized openbox"
)
choose_case "$@"
BIN=${1:?usage: monitors.sh PATH/TO/zorvane [KIND WM]}
need_tools xwininfo xrandr Xephyr
for c in "${CASES[@]}"; do [ "${c#* }" = bare ] || need "${c#* }"; done
[ -x "$BIN" ] || fail "$BIN is not an executable"

# The main menu as the layout puts it: the column, and its frame to the pixel (not cut off, nor where
# another layout has it).
menu_whole() { menu_shown "$1" && frame_laid_out "$1"; }
# The pointer brought onto the exit item where the window now shows it, and the item lit.
exit_hover() {
    xdotool mousemove "$(sx 500)" "$(sy 650)"
    slot_lit 4 "$1"
}

# Waits for the intro where the window is (fit full or window: $1), and clicks it for the main menu.
to_menu() {
    wait_placed_shot "$1" "$WORK/intro.png" 10 intro_shown || fail "$what: no intro: $(tail -2 "$WORK/game.log")"
    xdotool mousemove --window "$WIN" 300 200 click 1
    wait_placed_shot "$1" "$WORK/menu.png" 5 menu_shown || fail "$what: no main menu"
}

# A click on the exit item where the screen shows it (fit $1), once it is lit under the pointer; ends the
# game.
click_exit() {
    wait_placed_shot "$1" "$WORK/exit.png" 5 exit_hover || fail "$what: the pointer on the exit item does not light it"
    xdotool click 1
    wait_game_end 5 || fail "$what: a click on the exit item did not end the game"
    [ "$GAME_RC" = 0 ] || fail "$what: the game exited with $GAME_RC: $(tail -3 "$WORK/game.log")"
}

# Waits up to 30 s for the window Alt+Enter makes of full screen on the second monitor (1280,0 1024 x 768):
# centred there, of the game's size where that fits with the manager's frame, else as large as fits.
wait_window_on_second() { wait_window_placed 1280 0 1024 768; }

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
        to_menu window
        xdotool windowmove "$WIN" 1300 0
        for _ in $(seq 300); do read -r x _ < <(geometry); [ "$x" -ge 1280 ] && break; sleep 0.1; done
        [ "$x" -ge 1280 ] || fail "$what: the window did not move to the second monitor"
        xdotool key alt+Return
        wait_geometry "1280 0 1024 768" || fail "$what: full screen is $(geometry), not the second monitor"
        wait_placed_shot full "$WORK/full.png" 5 menu_whole ||
            fail "$what: the menu is not laid out for the second monitor: $(why menu_whole "$WORK/full.png")"
        # Back to a window on the same monitor, and full screen there again.
        xdotool key alt+Return
        wait_window_on_second || fail "$what: the window is $(geometry), not $(window_place 1280 0 1024 768) on the second monitor"
        FRAME_SLACK=1 wait_placed_shot full "$WORK/window.png" 5 menu_whole ||
            fail "$what: the window does not show the menu: $(why menu_whole "$WORK/window.png")"
        xdotool key alt+Return
        wait_geometry "1280 0 1024 768" || fail "$what: full screen again is $(geometry), not the second monitor"
        wait_placed_shot full "$WORK/again.png" 5 menu_whole ||
            fail "$what: the menu is not laid out for the second monitor again: $(why menu_whole "$WORK/again.png")"
        click_exit full
        ;;
    screen-resized | window-screen-resized)
        start_xephyr -screen 1920x1080
        [ "$wm" != bare ] && start_wm "$wm"
        fit=window
        if [ "$kind" = screen-resized ]; then
            fit=full
            start_game "$BIN"
            wait_game_window
            wait_geometry "0 0 1920 1080" || fail "$what: full screen is $(geometry), not the screen"
        else
            start_game "$BIN" --window
            wait_game_window
        fi
        to_menu "$fit"
        # A pointer that the new layout puts on slot 1, and the old one beside the column.
        px=375 py=578
        [ "$(slot_at $px $py)" != 1 ] || fail "$what: the test's point is on slot 1 before the change"
        xdotool mousemove $px $py
        xrandr -s 1280x1024 2>/dev/null || fail "$what: xrandr could not resize the screen"
        if [ "$kind" = screen-resized ]; then
            wait_geometry "0 0 1280 1024" || fail "$what: full screen is $(geometry) after the screen's change"
            wait_placed_shot full "$WORK/resized.png" 5 menu_whole ||
                fail "$what: the menu is not laid out for 1280 x 1024: $(why menu_whole "$WORK/resized.png")"
            wait_shot "$WORK/hover.png" 3 slot_lit 1 || fail "$what: the still pointer does not light slot 1"
        else
            read -r _ _ w h < <(geometry)
            [ "$w $h" = "1024 768" ] || fail "$what: the window became $w x $h"
            wait_placed_shot window "$WORK/resized.png" 5 menu_whole ||
                fail "$what: the window does not show the menu 1:1 after the screen's change: $(why menu_whole "$WORK/resized.png")"
            game_alive || fail "$what: the game ended at the screen's change"
        fi
        click_exit "$fit"
        ;;
    esac
    echo "$TEST_NAME: $what ok"
    stop_xvfb
done
echo "$TEST_NAME: ok"
