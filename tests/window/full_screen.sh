#!/usr/bin/env bash
# Full screen at desktops of other sizes than the game's, with and without a window manager: the picture
# scaled with 4:3 kept, centred between black bars, the menu column's white frame where the scale puts it,
# the logo whole, the mouse mapped, both at start and after Alt+Enter to a window and back; the window of the
# game's size where it fits with the manager's frame (else as large as fits), centred, at the same place
# each time; and a pointer that stays still while Alt+Enter changes the layout lights the button the new
# layout puts under it.
# Usage: full_screen.sh PATH/TO/zorvane [SIZE WM]   (one case, all unless named; --cases lists them)
set -u
TEST_NAME="window full_screen"
. "$(dirname "$0")/lib.sh"

# Desktop size and the window manager: a wide screen and a 5:4 one, each bare (a kiosk) and managed; fluxbox
# also at the game's own size, where it once kept its title bar over a full-screen window.
CASES=(
    "1920x1080 bare"
    "1920x1080 openbox"
    "1280x1024 bare"
    "1280x1024 openbox"
    "1920x1080 fluxbox"
    "1024x768 fluxbox"
    "1280x1024 icewm"
)
choose_case "$@"
BIN=${1:?usage: full_screen.sh PATH/TO/zorvane [SIZE WM]}
need_tools xprop xwininfo
for c in "${CASES[@]}"; do [ "${c#* }" = bare ] || need "${c#* }"; done
[ -x "$BIN" ] || fail "$BIN is not an executable"

# The main menu's surface, from a replay, for the logo's place on the surface.
printf 'seed 1\n5500 down 1 512 400\n7500 mark\n7600 end\n' >"$WORK/menu.log"
"$BIN" --replay "$WORK/menu.log" --dump "$WORK/ref" 2>/dev/null || fail "the replay of the menu failed"
REF="$WORK/ref/mark-001.png"
[ -f "$REF" ] || fail "the replay wrote no picture of the menu"

# The bounding box "left top right bottom" (right and bottom exclusive) of what is lit in a region WxH+X+Y.
lit_box() {
    convert "$1" -crop "$2" +repage -colorspace gray -threshold 25% -format '%@' info: |
        awk -F'[x+]' -v r="$2" 'BEGIN { split(r, o, /[x+]/) } { print o[3] + $3, o[4] + $4, o[3] + $3 + $1, o[4] + $4 + $2 }'
}

bar_black() { [ "$(count_bright "$1" 5% "$3")" = 0 ] || { echo "the $2 bar is not black" >&2; return 1; }; }

# The main menu as the full-screen layout puts it: the column's frame to the pixel, black outside the
# picture, the logo where the scale puts the surface's logo. Only a finished layout shows all of it; says
# on stderr what is off.
menu_laid_out() {
    local f=$1 right bottom
    frame_laid_out "$f" || return 1
    right=$(awk -v o="$OX" -v s="$S" 'BEGIN { print int(o + 1024 * s) }')
    bottom=$(awk -v o="$OY" -v s="$S" 'BEGIN { print int(o + 768 * s) }')
    { [ "$OX" = 0 ] || bar_black "$f" left "${OX}x${SH}+0+0"; } &&
        { [ "$right" -ge "$SW" ] || bar_black "$f" right "$(( SW - right ))x${SH}+${right}+0"; } &&
        { [ "$OY" = 0 ] || bar_black "$f" top "${SW}x${OY}+0+0"; } &&
        { [ "$bottom" -ge "$SH" ] || bar_black "$f" bottom "${SW}x$(( SH - bottom ))+0+${bottom}"; } || return 1
    # The logo: its lit box on the surface, scaled, within 2 pixels of its lit box on the screen.
    local l t r b L T R B
    read -r l t r b < <(lit_box "$REF" 1024x360+0+0)
    read -r L T R B < <(lit_box "$f" "$(region 1024 360 0 0)")
    read -r l t r b < <(awk -v o="$OX" -v p="$OY" -v s="$S" -v l="$l" -v t="$t" -v r="$r" -v b="$b" \
        'BEGIN { print int(o + l * s + .5), int(p + t * s + .5), int(o + r * s + .5), int(p + b * s + .5) }')
    awk -v a="$l $t $r $b" -v z="$L $T $R $B" 'BEGIN { split(a, e); split(z, g)
        for (i = 1; i <= 4; ++i) if (e[i] - g[i] > 2 || g[i] - e[i] > 2) exit 1 }' ||
        { echo "the logo is at $L,$T-$R,$B on the screen, expected about $l,$t-$r,$b" >&2; return 1; }
}

# The window's picture, scaled into it as full screen is: the main menu and its frame to the pixel (1:1 in a
# window of the game's own size, within one where it is scaled down).
window_laid_out() {
    local FRAME_SLACK=0
    awk -v s="$S" 'BEGIN { exit !(s < 1) }' && FRAME_SLACK=1
    menu_shown "$1" && frame_laid_out "$1"
}

not() { ! "$@"; }

# Surface (x, y) to the screen, with the pointer moved there.
point() { xdotool mousemove "$(sx "$1")" "$(sy "$2")"; }

# Waits up to 30 s for the window that Alt+Enter makes of full screen: 1024 x 768 where that fits with the
# manager's frame, else as large as fits with 4:3 kept; centred, off the full screen's top left. 1 if it
# never came.
wait_window() {
    wait_window_placed && [ "$(geometry)" != "0 0 $SW $SH" ]
}

# What each step waits for, on a screenshot taken with the layout of where the window then is (OX, OY, S).
# The main menu laid out full screen; with a slot plain, where the pointer is on no slot or another.
start_menu() { menu_shown "$1" && menu_laid_out "$1"; }
full_menu() { menu_laid_out "$2" && slot_plain "$1" "$2"; }
# The same with the pointer brought above the menu, again at each look: SDL (2.32) waits for the manager
# to finish a change of full screen and then puts the pointer back where it had it, undoing a move made
# meanwhile.
full_off_slot() {
    xdotool mousemove "$(sx 500)" "$(sy 375)"
    full_menu "$@"
}
# In the window, 1:1 where it is now: the menu with the pointer brought onto slot 1 and the slot lit.
window_hover() {
    xdotool mousemove "$(sx 500)" "$(sy 452)"
    window_laid_out "$1" && slot_lit 1 "$1"
}
# The pointer left still across Alt+Enter: the slot that this layout puts under it lit (want in the window,
# fs full screen) and the other layout's plain. A manager that put the window back elsewhere may leave the
# pointer on the same slot in both layouts: then there is nothing to tell apart.
still_window() {
    want=$(slot_at "$px" "$py")
    window_laid_out "$1" || return 1
    [ "$want" = "$fs" ] && return 0
    { [ "$want" -lt 0 ] || slot_lit "$want" "$1"; } && { [ "$fs" -lt 0 ] || slot_plain "$fs" "$1"; }
}
still_full() {
    menu_laid_out "$1" && { [ "$fs" -lt 0 ] || slot_lit "$fs" "$1"; } && { [ "$want" -lt 0 ] || slot_plain "$want" "$1"; }
}

for c in "${CASES[@]}"; do
    read -r size wm <<<"$c"
    SW=${size%x*} SH=${size#*x}
    what="$size $wm"
    start_xvfb "$size"
    [ "$wm" != bare ] && start_wm "$wm"
    start_game "$BIN"
    wait_game_window
    layout "$SW" "$SH" 0 0
    # The intro comes 5 s after the dedication, which leaves the bottom rows dark: until the game's window
    # covers them, a manager's toolbar there would pass for the intro's notice.
    wait_shot "$WORK/dedication.png" 5 not intro_shown || fail "$what: the bottom rows never went dark"
    wait_geometry "0 0 $SW $SH" || fail "$what: full screen at start is $(geometry), not the desktop"
    wait_shot "$WORK/intro.png" 10 intro_shown ||
        fail "$what: no intro within 10 s (game $(game_alive && echo running || echo ended)): $(tail -2 "$WORK/game.log")"
    point 500 300
    xdotool click 1
    wait_shot "$WORK/menu.png" 5 menu_shown || fail "$what: no main menu after the zoom"
    wait_placed_shot full "$WORK/menu.png" 5 start_menu || fail "$what, at start: $(why menu_laid_out "$WORK/menu.png")"
    point 500 450
    wait_shot "$WORK/hover.png" 3 slot_lit 1 || fail "$what: the pointer on slot 1 does not light it"

    # Alt+Enter: a window of the game's size, wholly on the screen and centred, shows the surface 1:1 (or
    # scaled, where that size does not fit with the manager's frame).
    xdotool key alt+Return
    wait_window || fail "$what: the window is $(geometry) after Alt+Enter, not $(window_place)"
    # Not 500 450 again: where the window lands where full screen was, SDL drops a move to the window
    # place it last saw.
    wait_placed_shot full "$WORK/window.png" 5 window_hover ||
        fail "$what: the window does not show slot 1 lit at $OX,$OY: $(why window_laid_out "$WORK/window.png")"
    window_place=$(geometry) wx=$OX wy=$OY ws=$S
    game_alive || fail "$what: the game ended on Alt+Enter"

    # And back to full screen, laid out as at start.
    xdotool key alt+Return
    wait_geometry "0 0 $SW $SH" || fail "$what: full screen again is $(geometry), not the desktop"
    wait_placed_shot full "$WORK/again.png" 5 full_off_slot 1 ||
        fail "$what, after Alt+Enter twice: $(why menu_laid_out "$WORK/again.png"; slot_plain 1 "$WORK/again.png" || echo "slot 1 is not plain")"

    # The pointer where the window will show the exit item (slot 4), which full screen maps to another
    # slot; Alt+Enter with the pointer still: the window lights the exit item, and full screen again the
    # slot it maps there.
    px=$(awk -v o="$wx" -v s="$ws" 'BEGIN { print int(o + 500.5 * s) }')
    for y in 620 640 660 672; do
        py=$(awk -v o="$wy" -v s="$ws" -v y="$y" 'BEGIN { print int(o + (y + .5) * s) }') fs=$(slot_at "$px" "$py")
        [ "$fs" != 4 ] && break
    done
    [ "$fs" != 4 ] || fail "$what: the test's point is on the exit item in both layouts"
    xdotool mousemove "$px" "$py"
    [ "$fs" -ge 0 ] && { wait_shot "$WORK/before.png" 3 slot_lit "$fs" || fail "$what: the pointer does not light slot $fs"; }
    xdotool key alt+Return
    # The window comes back where it came the first time, and the slot under the pointer there is lit.
    wait_window || fail "$what: the window is $(geometry) after Alt+Enter again, not $(window_place)"
    [ "$(geometry)" = "$window_place" ] || fail "$what: the window is at $(geometry) the second time, $window_place the first"
    want=-1
    wait_placed_shot full "$WORK/still.png" 5 still_window ||
        fail "$what: after Alt+Enter the window at $OX,$OY does not show slot $want lit under the still pointer and slot $fs plain"
    [ "$want" = "$fs" ] && want=-1 fs=-1
    xdotool key alt+Return
    wait_geometry "0 0 $SW $SH" || fail "$what: full screen a third time is $(geometry), not the desktop"
    wait_placed_shot full "$WORK/still2.png" 5 still_full ||
        fail "$what: full screen again does not show slot $fs lit under the still pointer and slot $want plain"
    # A click on the exit item, where the screen shows it, ends the game.
    point 500 650
    xdotool click 1
    wait_game_end 5 || fail "$what: a click on the exit item did not end the game"
    [ "$GAME_RC" = 0 ] || fail "$what: the game exited with $GAME_RC: $(tail -3 "$WORK/game.log")"
    echo "$TEST_NAME: $what ok"
    stop_xvfb
done
echo "$TEST_NAME: ok"
