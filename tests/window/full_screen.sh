#!/usr/bin/env bash
# Full screen at desktops of other sizes than the game's, with and without a window manager: the picture
# scaled with 4:3 kept, centred between black bars, the menu column's white frame where the scale puts it,
# the logo whole, the mouse mapped, both at start and after Alt+Enter to a window and back; and a pointer
# that stays still while Alt+Enter changes the layout lights the button the new layout puts under it.
# Usage: full_screen.sh PATH/TO/zorvane
set -u
TEST_NAME="window full_screen"
BIN=${1:?usage: full_screen.sh PATH/TO/zorvane}
. "$(dirname "$0")/lib.sh"
need_tools xprop xwininfo openbox fluxbox icewm
[ -x "$BIN" ] || fail "$BIN is not an executable"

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

# The offset of the bluest pixel along a strip WxH+X+Y one pixel thin: the white frame among the olive and
# yellow stripes and black, blue being the channel only white has.
bluest() {
    convert "$1" -crop "$2" +repage -depth 8 txt:- |
        awk -F'[,:() ]+' 'NR > 1 { b = $5 + 0; o = ($1 > $2 ? $1 : $2) + 0; if (b > best) { best = b; at = o } }
                          END { print at + 0 }'
}

# The main menu as the layout puts it: frame columns 241 and 782 and row 676 to the pixel, black outside
# the picture, the logo where the scale puts the surface's logo.
check_menu() {
    local f=$1 what=$2 x y got
    for x in 241 782; do
        y=$(sy 500)
        got=$(( $(sx "$x") - 3 + $(bluest "$f" "7x1+$(( $(sx "$x") - 3 ))+$y") ))
        [ "$got" = "$(sx "$x")" ] || fail "$what: frame column $x at x=$got, expected $(sx "$x")"
    done
    got=$(( $(sy 676) - 3 + $(bluest "$f" "1x7+$(sx 512)+$(( $(sy 676) - 3 ))") ))
    [ "$got" = "$(sy 676)" ] || fail "$what: frame row 676 at y=$got, expected $(sy 676)"
    local right bottom
    right=$(awk -v o="$OX" -v s="$S" 'BEGIN { print int(o + 1024 * s) }')
    bottom=$(awk -v o="$OY" -v s="$S" 'BEGIN { print int(o + 768 * s) }')
    [ "$OX" -gt 0 ] && { [ "$(count_bright "$f" 5% "${OX}x${SH}+0+0")" = 0 ] || fail "$what: the left bar is not black"; }
    [ "$right" -lt "$SW" ] && { [ "$(count_bright "$f" 5% "$(( SW - right ))x${SH}+${right}+0")" = 0 ] || fail "$what: the right bar is not black"; }
    [ "$OY" -gt 0 ] && { [ "$(count_bright "$f" 5% "${SW}x${OY}+0+0")" = 0 ] || fail "$what: the top bar is not black"; }
    [ "$bottom" -lt "$SH" ] && { [ "$(count_bright "$f" 5% "${SW}x$(( SH - bottom ))+0+${bottom}")" = 0 ] || fail "$what: the bottom bar is not black"; }
    # The logo: its lit box on the surface, scaled, within 2 pixels of its lit box on the screen.
    local l t r b L T R B
    read -r l t r b < <(lit_box "$REF" 1024x360+0+0)
    read -r L T R B < <(lit_box "$f" "$(region 1024 360 0 0)")
    read -r l t r b < <(awk -v o="$OX" -v p="$OY" -v s="$S" -v l="$l" -v t="$t" -v r="$r" -v b="$b" \
        'BEGIN { print int(o + l * s + .5), int(p + t * s + .5), int(o + r * s + .5), int(p + b * s + .5) }')
    awk -v a="$l $t $r $b" -v z="$L $T $R $B" 'BEGIN { split(a, e); split(z, g)
        for (i = 1; i <= 4; ++i) if (e[i] - g[i] > 2 || g[i] - e[i] > 2) exit 1 }' ||
        fail "$what: the logo is at $L,$T-$R,$B on the screen, expected about $l,$t-$r,$b"
}

not() { ! "$@"; }

# Surface (x, y) to the screen, with the pointer moved there.
point() { xdotool mousemove "$(sx "$1")" "$(sy "$2")"; }

for c in "${CASES[@]}"; do
    read -r size wm <<<"$c"
    SW=${size%x*} SH=${size#*x}
    what="$size $wm"
    start_xvfb "$size"
    [ "$wm" != bare ] && start_wm "$wm"
    start_game "$BIN"
    layout "$SW" "$SH" 0 0
    # The intro comes 5 s after the dedication, which leaves the bottom rows dark: until the game's window
    # covers them, a manager's toolbar there would pass for the intro's notice.
    wait_shot "$WORK/dedication.png" 5 not intro_shown || fail "$what: the bottom rows never went dark"
    wait_shot "$WORK/intro.png" 10 intro_shown ||
        fail "$what: no intro within 10 s (game $(game_alive && echo running || echo ended)): $(tail -2 "$WORK/game.log")"
    point 500 300
    xdotool click 1
    wait_shot "$WORK/menu.png" 5 menu_shown || fail "$what: no main menu after the zoom"
    check_menu "$WORK/menu.png" "$what, at start"
    point 500 450
    wait_shot "$WORK/hover.png" 3 slot_lit 1 || fail "$what: the pointer on slot 1 does not light it"

    # Alt+Enter: a 1024 x 768 window shows the surface 1:1 (centred on a bare display, where the window
    # manager put it otherwise).
    xdotool key alt+Return
    wid=$(xdotool search --name '^Zorvane$' | tail -1)
    for _ in $(seq 30); do
        [ "$(xwininfo -id "$wid" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }')" = 1024x768 ] && break
        sleep 0.1
    done
    read -r wx wy < <(window_at "$wid")
    [ "$wm" = bare ] && { [ "$wx,$wy" = "$(( (SW - 1024) / 2 )),$(( (SH - 768) / 2 ))" ] || fail "$what: the window is at $wx,$wy, not centred"; }
    OX=$wx OY=$wy S=1
    # Not 500 450 again: where the window lands where full screen was, SDL drops a move to the window
    # place it last saw.
    point 500 452
    wait_shot "$WORK/window.png" 3 slot_lit 1 || fail "$what: the window does not show slot 1 lit 1:1 at $wx,$wy"
    near "$WORK/window.png" $(( wx + 241 )) $(( wy + 500 )) 255 255 255 || fail "$what: no frame at column 241 of the window"
    game_alive || fail "$what: the game ended on Alt+Enter"

    # And back to full screen, laid out as at start.
    xdotool key alt+Return
    layout "$SW" "$SH" 0 0
    point 500 375
    wait_shot "$WORK/again.png" 3 slot_plain 1 || fail "$what: full screen again does not show slot 1 plain"
    check_menu "$WORK/again.png" "$what, after Alt+Enter twice"

    # The pointer where the window will show the exit item (slot 4), which full screen maps to another
    # slot; Alt+Enter with the pointer still: the window lights the exit item, and full screen again the
    # slot it maps there.
    px=$(( wx + 500 ))
    for y in 620 640 660 672; do py=$(( wy + y )) fs=$(slot_at "$px" "$py"); [ "$fs" != 4 ] && break; done
    [ "$fs" != 4 ] || fail "$what: the test's point is on the exit item in both layouts"
    xdotool mousemove "$px" "$py"
    [ "$fs" -ge 0 ] && { wait_shot "$WORK/before.png" 3 slot_lit "$fs" || fail "$what: the pointer does not light slot $fs"; }
    xdotool key alt+Return
    # Some managers put the window back a few pixels from where it was the first time: the slot is the
    # one under the pointer wherever the window now is, once it stays there.
    OX=$wx OY=$wy S=1 want=4
    for _ in $(seq 30); do
        read -r nx ny < <(window_at "$wid")
        [ "$nx $ny" = "$wx $wy" ] && break
        sleep 0.1; read -r wx wy < <(window_at "$wid")
    done
    OX=$wx OY=$wy want=$(slot_at "$px" "$py")
    # A manager that put the window back elsewhere may leave the pointer on the same slot in both layouts:
    # then there is nothing to tell apart.
    [ "$want" = "$fs" ] && want=-1 fs=-1
    if [ "$want" -ge 0 ]; then
        wait_shot "$WORK/still.png" 3 slot_lit "$want" ||
            fail "$what: after Alt+Enter slot $want under the still pointer is not lit"
    fi
    [ "$fs" -ge 0 ] && { wait_shot "$WORK/still.png" 3 slot_plain "$fs" || fail "$what: slot $fs stays lit in the window"; }
    xdotool key alt+Return
    layout "$SW" "$SH" 0 0
    [ "$fs" -ge 0 ] && { wait_shot "$WORK/still2.png" 3 slot_lit "$fs" ||
        fail "$what: full screen again does not light slot $fs under the still pointer"; }
    [ "$want" -ge 0 ] && { wait_shot "$WORK/still2.png" 3 slot_plain "$want" || fail "$what: full screen again keeps slot $want lit"; }
    # A click on the exit item, where the screen shows it, ends the game.
    point 500 650
    xdotool click 1
    wait_game_end 5 || fail "$what: a click on the exit item did not end the game"
    [ "$GAME_RC" = 0 ] || fail "$what: the game exited with $GAME_RC: $(tail -3 "$WORK/game.log")"
    echo "$TEST_NAME: $what ok"
    stop_xvfb
done
echo "$TEST_NAME: ok"
