#!/usr/bin/env bash
# Real-window test of a face of the player's own, by the mouse alone, in a window under a manager and in full
# screen: from the victim screen's ДОБАВИТЬ into the desktop's pictures folder (user-dirs.dirs), the
# thumbnails made into the shared cache, a portrait JPEG stored on its side with an EXIF orientation framed
# and kept under an empty name, a game thrown at it, the game closed; at the next start the face is there
# again (a WebP and a PNG with alpha added too), and removed again. A drop from a file manager cannot be sent
# with xdotool: tests/unit/own_faces_test.cpp drops through the platform's drop event instead.
# Usage: own_faces.sh PATH/TO/zorvane CASE
set -u
TEST_NAME="window own faces"
BIN=${1:?usage: own_faces.sh PATH/TO/zorvane CASE}
CASES=("window" "full screen")
. "$(dirname "$0")/lib.sh"
choose_case "$@"
need_tools openbox xwininfo
[ -x "$BIN" ] || fail "$BIN is not an executable"
PICTURES_SRC="$(cd "$(dirname "$0")/../.." && pwd)/tests/data/pictures"

# The player's own folders, none of the real user's.
export HOME="$WORK/home" XDG_DATA_HOME="$WORK/data" XDG_CACHE_HOME="$WORK/cache"
private_home
mkdir -p "$HOME/Bilder"
echo 'XDG_PICTURES_DIR="$HOME/Bilder"' >"$XDG_CONFIG_HOME/user-dirs.dirs"
cp "$PICTURES_SRC/grey-alpha.png" "$HOME/Bilder/alpha.png"
cp "$PICTURES_SRC/rgb-lossy.webp" "$HOME/Bilder/photo.webp"
cp "$PICTURES_SRC/portrait-exif6.jpg" "$HOME/Bilder/portrait.jpg"
OWN="$XDG_DATA_HOME/zorvane/own-faces.dxg"

if [ "${CASES[0]}" = window ]; then
    start_xvfb 1280x1024
    start_wm openbox
    ARGS=(--window)
    FIT=window
else
    start_xvfb 1024x768
    ARGS=()
    FIT=full
fi

# A click at a point of the surface, wherever the layout puts it.
click() { xdotool mousemove "$(sx "$1")" "$(sy "$2")" click 1; }
await() { wait_shot "$WORK/$1.png" 15 "$1_shown" || fail "no $1 screen: $(tail -3 "$WORK/game.log")"; }

# A button's stripes in a region (WxH+X+Y of the surface), lit or not.
stripes_in() { echo $(( $(olive_in "$@") + $(count_colour "$1" "$(region "$2" "$3" "$4" "$5")" 8% "rgb(255,255,0)") )); }
# The victim screen: its left arrow's stripes beside the window, ДОБАВИТЬ's at the bottom left.
victim_shown() { [ "$(stripes_in "$1" 60 58 347 442)" -gt 300 ] && [ "$(stripes_in "$1" 400 58 50 672)" -gt 3000 ]; }
chooser_shown() { [ "$(olive_in "$1" 960 58 22 11)" -gt 8000 ]; }
framing_shown() { near "$1" "$(sx 169)" "$(sy 300)" 255 255 255 && [ "$(olive_in "$1" 60 58 740 461)" -gt 300 ]; }
# The naming: its prompt in the name entry's maroon, in the row the name entry has its own.
naming_shown() { [ "$(count_colour "$1" "$(region 400 40 312 400)" 12% "rgb(128,0,0)")" -gt 400 ] && [ "$(stripes_in "$1" 60 58 347 442)" -lt 50 ]; }
# The portrait upright in the victim screen's window: blue above, yellow below.
face_upright() { NEAR=40 near "$1" "$(sx 498)" "$(sy 448)" 0 0 255 && NEAR=40 near "$1" "$(sx 498)" "$(sy 514)" 255 255 0; }
victim_with_face_shown() { victim_shown "$1" && face_upright "$1"; }
blue_in_game() { [ "$(count_colour "$1" "$(region 924 560 10 60)" 10% "rgb(0,0,255)")" -gt 1000 ]; }
thumbnails() { find "$XDG_CACHE_HOME/thumbnails/normal" -name '*.png' 2>/dev/null | wc -l; }

# Starts the game, waits for its window laid out, and opens the victim screen through the menus.
start_at_victim() {
    start_game "$BIN" "${ARGS[@]}"
    wait_game_window
    wait_placed_shot "$FIT" "$WORK/first.png" 20 true || fail "the window was never placed"
    wait_shot "$WORK/intro.png" 15 intro_shown || fail "no intro: $(tail -2 "$WORK/game.log")"
    click 500 400
    await main_menu
    click 512 525  # ОПЦИИ
    await options
    click 512 405  # ЖЕРТВА
    await victim
}

# --- The first start: the portrait added, a game thrown at it ------------------------------------------------
start_at_victim
click 250 700  # ДОБАВИТЬ
await chooser
for _ in $(seq 100); do [ "$(thumbnails)" -ge 3 ] && break; sleep 0.1; done
[ "$(thumbnails)" -ge 3 ] || fail "the chooser made $(thumbnails) thumbnails into the cache, not 3"
click 427 175  # the third cell: portrait.jpg (alpha.png, photo.webp before it)
await framing
click 774 720  # OK
await naming
click 774 700  # OK with no name typed: the picture's own name
wait_shot "$WORK/added.png" 15 victim_with_face_shown || fail "the portrait is not shown upright: $(why face_upright "$WORK/added.png")"
[ -s "$OWN" ] || fail "no $OWN"

click 774 700  # OK: the options
await options
click 512 645  # ГЛАВНОЕ МЕНЮ
await main_menu
click 512 405  # НАЧАТЬ ИГРУ
await name_entry
click 774 700  # OK: the game, with the new face as the enemy
wait_shot "$WORK/game.png" 20 blue_in_game || fail "the enemy never showed the portrait"
# The face's blue top, where the enemy stands: thrown at.
read -r bw bh bx by < <(convert "$WORK/game.png" -fill white -fuzz 10% -opaque "rgb(0,0,255)" -fill black +opaque white \
    -trim -format '%w %h %X %Y' info: | tr -d '+')
xdotool mousemove $(( bx + bw / 2 )) $(( by + bh / 2 )) click 1
close_game 5 || fail "the game did not end on a close"
[ "$GAME_RC" = 0 ] || fail "the game exited with $GAME_RC: $(tail -3 "$WORK/game.log")"

# --- The next start: the face is there; a WebP and a PNG with alpha join it; the portrait is removed ------------
start_at_victim
click 620 470  # ">": the face added last time
wait_shot "$WORK/again.png" 15 victim_with_face_shown || fail "the portrait is not there at the next start"
for cell in 97 262; do  # photo.webp is the second cell, alpha.png the first
    click 250 700
    await chooser
    click "$cell" 175
    await framing
    click 774 720
    await naming
    click 774 700
    await victim
done
faces() { od -An -tu2 -j6 -N2 "$OWN" | tr -d ' '; }
[ "$(faces)" = 3 ] || fail "the face file holds $(faces) faces, not 3"
# Back to the portrait (the first of the player's faces): two to the left of the last one.
click 377 470
click 377 470
wait_shot "$WORK/portrait.png" 15 victim_with_face_shown || fail "the portrait is not among the faces"
click 830 470  # УДАЛИТЬ
for _ in $(seq 50); do [ "$(faces)" = 2 ] && break; sleep 0.1; done
[ "$(faces)" = 2 ] || fail "the portrait was not removed from the file: $(faces) faces"
# The file is written first, the screen drawn after it: a screenshot as soon as the file has changed may still
# show the portrait.
victim_without_face_shown() { victim_shown "$1" && ! face_upright "$1" 2>/dev/null; }
wait_shot "$WORK/removed.png" 15 victim_without_face_shown || fail "the portrait still shows after its removal"
close_game 5 || fail "the game did not end on a close"
[ "$GAME_RC" = 0 ] || fail "the game exited with $GAME_RC: $(tail -3 "$WORK/game.log")"
echo "window own faces: ok (${CASES[0]})"
