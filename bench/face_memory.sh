#!/usr/bin/env bash
# Peak memory of the game with the largest face.dxg it accepts: 256 faces in 8 MiB, each 1024 pixels wide:
# two plain at 24 bits (1024 tall, and as tall as the bytes left allow), 254 run-length at 1024 x 1024,
# which is how that many large faces fit. Against the same replay with no face file. Usage: face_memory.sh PATH/TO/zorvane
# Goal: peak RSS < 60 MB. Needs python3 (the generator) and GNU time (Debian package time).
set -u
BIN=$(realpath "${1:?usage: face_memory.sh PATH/TO/zorvane}")
die() { echo "face memory bench: $*" >&2; exit 1; }
[ -x "$BIN" ] || die "$BIN is not an executable"
command -v python3 >/dev/null || die "python3 is not installed"
[ -x /usr/bin/time ] || die "/usr/bin/time is not installed (Debian package time)"
WORK=$(mktemp -d /tmp/zorvane-face-memory-XXXXXX)
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$WORK/none" "$WORK/full"

# The generator: the face file layout of the README, filled to every limit the reader has.
python3 - "$WORK/full/face.dxg" <<'PY'
import struct, sys
LIMIT, SIDE = 8 << 20, 1024

def bmp(bits, comp, palette, pixels, height=SIDE):
    header = struct.pack('<IiiHHIIiiII', 40, SIDE, height, 1, bits, comp, len(pixels), 2835, 2835,
                         len(palette) // 4, 0)
    off = 14 + 40 + len(palette)
    return b'BM' + struct.pack('<IHHI', off + len(pixels), 0, 0, off) + header + palette + pixels

def plain24(height):
    row = bytes((x * 7) & 0xFF for x in range(SIDE * 3))
    return bmp(24, 0, b'', row * height, height)

def rle8(shade):
    palette = bytes([shade, 255 - shade, 128, 0]) + bytes(4 * 255)
    row = bytes([255, 0] * 4 + [4, 0] + [0, 0])
    return bmp(8, 1, palette, row * SIDE + bytes([0, 1]))

def record(i, picture):
    name = ('FACE %03d' % i).encode()
    return bytes([len(name)]) + name + bytes([i % 2]) + struct.pack('<II', 0, len(picture)) + picture

faces = [record(i, rle8(i)) for i in range(2, 256)]
faces.insert(0, record(0, plain24(SIDE)))
left = LIMIT - 8 - sum(len(f) for f in faces) - len(record(1, b'')) - len(bmp(24, 0, b'', b'', 0))
faces.insert(1, record(1, plain24(left // (SIDE * 3))))
data = b'ZVFC' + struct.pack('<HH', 1, len(faces)) + b''.join(faces)
assert len(data) <= LIMIT and len(faces) == 256
open(sys.argv[1], 'wb').write(data)
PY
[ -s "$WORK/full/face.dxg" ] || die "the generator wrote nothing"
printf 'seed 1\n100 move 500 400\n6100 down 1 500 400\n9000 end\n' >"$WORK/run.log"

# Peak RSS (kB) and wall time of one replay in folder $1; the game's own stderr must stay empty.
measure() {
    (cd "$1" && XDG_CONFIG_HOME="$WORK/config" SDL_AUDIODRIVER=dummy \
        /usr/bin/time -f '%M %e' -o "$WORK/time" "$BIN" --replay "$WORK/run.log" 2>"$WORK/game.err") ||
        die "the replay failed: $(tail -2 "$WORK/game.err")"
    [ -s "$WORK/game.err" ] && die "the game complained: $(head -2 "$WORK/game.err")"
    cat "$WORK/time"
}
read -r none_kb none_s < <(measure "$WORK/none")
read -r full_kb full_s < <(measure "$WORK/full")
printf 'face.dxg:                %6.1f MB, 256 faces, 1024 wide\n' "$(echo "$(stat -c %s "$WORK/full/face.dxg") / 1048576" | bc -l)"
printf 'peak RSS, no face file:  %6.1f MB   (%.2f s)\n' "$(echo "$none_kb / 1024" | bc -l)" "$none_s"
printf 'peak RSS, largest file:  %6.1f MB   (%.2f s)   (goal < 60)\n' "$(echo "$full_kb / 1024" | bc -l)" "$full_s"
[ "$full_kb" -lt $((60 * 1024)) ] || die "over the 60 MB goal"
