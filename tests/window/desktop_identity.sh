#!/usr/bin/env bash
# Real-window test of what ties the window to its desktop entry: the window's WM_CLASS is the desktop id that
# names the desktop file and its StartupWMClass, and the window shows the application icon, pixel for pixel
# the 64 px one of data/icons. Started with --window on a larger screen, the window is 1024 x 768.
# Usage: desktop_identity.sh PATH/TO/zorvane
set -u
TEST_NAME="window desktop identity"
BIN=${1:?usage: desktop_identity.sh PATH/TO/zorvane}
. "$(dirname "$0")/lib.sh"
need Xvfb xdotool xprop convert od awk
[ -x "$BIN" ] || fail "$BIN is not an executable"
src=$(cd "$(dirname "$0")/../.." && pwd)

desktop=$(ls "$src"/data/*.desktop)
[ "$(echo "$desktop" | wc -l)" = 1 ] || fail "expected one desktop file in data/, found: $desktop"
id=$(basename "$desktop" .desktop)
grep -qx "StartupWMClass=$id" "$desktop" || fail "$(basename "$desktop") has no StartupWMClass=$id"
grep -qx "Icon=$id" "$desktop" || fail "$(basename "$desktop") has no Icon=$id"

start_xvfb 1280x1024
start_game "$BIN" --window
wait_game_window

eval "$(xdotool getwindowgeometry --shell "$WIN")"
[ "$WIDTH x $HEIGHT" = "1024 x 768" ] || fail "--window made a window of $WIDTH x $HEIGHT, not 1024 x 768"

class=$(xprop -id "$WIN" WM_CLASS)
[ "$class" = "WM_CLASS(STRING) = \"$id\", \"$id\"" ] || fail "the window's class is not $id: $class"

# The icon property: width, height, then one ARGB number a pixel, row by row.
xprop -id "$WIN" -notype -f _NET_WM_ICON 32c _NET_WM_ICON | sed 's/^_NET_WM_ICON = //; s/, /\n/g' >"$WORK/shown"
[ "$(head -2 "$WORK/shown" | tr '\n' ' ')" = "64 64 " ] ||
    fail "the window has no 64 x 64 icon: $(head -c 80 "$WORK/shown")"
icon="$src/data/icons/hicolor/64x64/apps/$id.png"
{ echo 64; echo 64; convert "$icon" -depth 8 rgba:- | od -An -v -tu1 |
    awk '{ for (i = 1; i <= NF; ++i) { b[n++ % 4] = $i; if (n % 4 == 0) printf "%.0f\n", b[3] * 16777216 + b[0] * 65536 + b[1] * 256 + b[2] } }'
} >"$WORK/want"
cmp -s "$WORK/shown" "$WORK/want" || fail "the window's icon is not $icon"
echo "window desktop identity: WM_CLASS $id, icon 64 x 64 as in data/icons"

close_game 3 || fail "the game did not end on a close"
echo "window desktop identity: ok"
