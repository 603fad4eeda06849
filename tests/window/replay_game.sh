#!/usr/bin/env bash
# A whole game through the real binary by input log: intro, menu, a typed name, three throws that hit the
# enemy, one that misses, a key that ends the game, the table with the new row in red, and the exit item.
# The enemy's windows are found by replaying the log up to each tick and looking at the picture, so the
# hits hold for whatever the seeded draws give.
# Usage: replay_game.sh PATH/TO/zorvane
set -u
BIN=${1:?usage: replay_game.sh PATH/TO/zorvane}
TEST_NAME="window replay_game"
. "$(dirname "$0")/lib.sh"
need convert python3
[ -x "$BIN" ] || fail "$BIN is not an executable"
DATA="$(cd "$(dirname "$0")/../.." && pwd)/assets/data"
[ -f "$DATA/face_00.bmp" ] || fail "no face picture in $DATA"

# Settings levels 2, 2, 2 (the defaults): ticks every 1200 ms, a throw costs 3, a hit gives 7.
START=10500
TICK=1200
cat >"$WORK/prefix.log" <<LOG
seed 20240517
5500 down 1 512 400
9000 down 1 512 400
9500 key 200
9600 key 194
9700 key 192
9800 key 205
$START down 1 774 700
LOG

# Runs a log with PNGs at its marks into a fresh folder.
replay() {
    rm -rf "$WORK/dump"
    "$BIN" --replay "$1" --dump "$WORK/dump" 2>"$WORK/replay.err" || fail "the replay failed: $(tail -3 "$WORK/replay.err")"
}

# Prints "col row" of the window showing the built-in face in a PNG, or nothing.
find_face() {
    convert "$1" "$WORK/frame.ppm" && convert "$DATA/face_00.bmp" "$WORK/face.ppm" || fail "convert failed"
    python3 - "$WORK/frame.ppm" "$WORK/face.ppm" <<'PY'
import sys
def ppm(path):
    data = open(path, 'rb').read()
    parts, pos = [], 0
    while len(parts) < 4:
        while data[pos:pos+1].isspace(): pos += 1
        start = pos
        while not data[pos:pos+1].isspace(): pos += 1
        parts.append(data[start:pos])
    w, h = int(parts[1]), int(parts[2])
    return w, h, data[pos+1:]
fw, fh, frame = ppm(sys.argv[1])
pw, ph, face = ppm(sys.argv[2])
def px(buf, w, x, y):
    i = 3 * (y * w + x)
    return buf[i], buf[i+1], buf[i+2]
points = [(x, y) for x in range(5, 80, 9) for y in range(5, 72, 9)]
for col in range(8):
    for row in range(5):
        ox, oy = 33 + 113 * col, 95 + 139 * row
        if all(max(abs(a - b) for a, b in zip(px(frame, fw, ox + x, oy + y), px(face, pw, x, y))) <= 12
               for x, y in points):
            print(col, row)
            sys.exit(0)
PY
}

# Three ticks, each followed by a throw at the window the enemy is in.
cp "$WORK/prefix.log" "$WORK/hits.log"
for k in 1 2 3; do
    t=$(( START + TICK * k ))
    { cat "$WORK/hits.log"; echo "$(( t + 50 )) mark"; echo "$(( t + 60 )) end"; } >"$WORK/probe.log"
    replay "$WORK/probe.log"
    [ -f "$WORK/dump/mark-001.png" ] || fail "no picture at tick $k"
    read -r col row < <(find_face "$WORK/dump/mark-001.png") || true
    [ -n "${col:-}" ] || fail "no enemy face on the screen after tick $k"
    echo "$(( t + 100 )) down 1 $(( 33 + 113 * col + 41 )) $(( 95 + 139 * row + 38 ))" >>"$WORK/hits.log"
    col=""
done

T3=$(( START + TICK * 3 ))
{
    cat "$WORK/hits.log"
    echo "$(( T3 + 150 )) mark"               # 1: after the third hit
    echo "$(( T3 + 200 )) down 1 20 50"       # a miss on the bare wall
    echo "$(( T3 + 250 )) mark"               # 2: after the miss
    echo "$(( T3 + 300 )) key 32"             # Space ends the game
    echo "$(( T3 + 400 )) mark"               # 3: game over
    echo "$(( T3 + 900 )) down 1 500 500"     # on to the table
    echo "$(( T3 + 1000 )) mark"              # 4: the table
    echo "$(( T3 + 1500 )) down 1 774 720"    # its OK
    echo "$(( T3 + 1600 )) mark"              # 5: the main menu
    echo "$(( T3 + 2500 )) down 1 512 640"    # the exit item
    echo "$(( T3 + 5000 )) end"
} >"$WORK/game.log"
replay "$WORK/game.log"
for n in 1 2 3 4 5; do [ -f "$WORK/dump/mark-00$n.png" ] || fail "no picture at mark $n"; done

# The score counter shows the digits of $2, compared with the digit pictures.
score_is() {
    local png=$1 text i
    text=$(printf '%04d' "$2")
    for i in 0 1 2 3; do
        local d=${text:$i:1}
        convert "$png" -crop 19x32+$(( 941 + 19 * i ))+55 +repage "$WORK/digit.png"
        local diff
        diff=$(differing "$WORK/digit.png" "$DATA/digit_0$d.bmp" 4%) || true
        [ "${diff%% *}" = 0 ] || { echo "score digit $((i + 1)) is not $d ($diff pixels differ)" >&2; return 1; }
    done
}

# Three hits: energy 10 + 3 (no tick drained: each enemy was hit), score 10 + 3 x (7 - 3) = 22.
energy_is "$WORK/dump/mark-001.png" 13 || fail "energy after three hits is not 13"
score_is "$WORK/dump/mark-001.png" 22 || fail "score after three hits is not 22"
# The miss costs 3 and nothing else.
score_is "$WORK/dump/mark-002.png" 19 || fail "score after the miss is not 19"
energy_is "$WORK/dump/mark-002.png" 13 || fail "a miss changed the energy"
# Game over: big maroon letters over the frozen game, the HUD still there.
near "$WORK/dump/mark-003.png" 980 $(( 522 - 20 * 13 )) 255 255 0 || fail "the HUD did not stay under the game-over text"
maroon=$(count_colour "$WORK/dump/mark-003.png" 900x400+20+150 3% "rgb(132,0,0)")
[ "$maroon" -gt 20000 ] || fail "no game-over text ($maroon maroon pixels)"
# The table: the new result in row 1, in red; row 2 is not red.
red_in() { count_colour "$1" 950x45+40+$2 3% "rgb(255,0,0)"; }
[ "$(red_in "$WORK/dump/mark-004.png" 350)" -gt 200 ] || fail "row 1 of the table is not red"
[ "$(red_in "$WORK/dump/mark-004.png" 410)" -eq 0 ] || fail "row 2 of the table is red"
near "$WORK/dump/mark-004.png" 573 690 255 255 255 || fail "no white frame round the table's OK"
# Back in the main menu.
near "$WORK/dump/mark-005.png" 241 500 255 255 255 || fail "the main menu did not come back"
echo "$TEST_NAME: ok"
