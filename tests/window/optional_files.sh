#!/usr/bin/env bash
# Every optional file as every kind of thing it might be: music.mid, face.bmp, face.dxg and the --replay log,
# each a folder, a FIFO, a link to /dev/zero, one byte too big, empty, garbage or good. Each bad one gets one
# line on stderr naming it, and the game goes on (a replay runs headless, so this needs no X); then the real
# game, under Xvfb, with a tune the mixer cannot read, one with a broken track, a folder named music.mid and
# no sound device at all.
# Usage: optional_files.sh PATH/TO/zorvane
set -u
BIN=${1:?usage: optional_files.sh PATH/TO/zorvane}
TEST_NAME="optional files"
. "$(dirname "$0")/lib.sh"
need python3 timeout truncate
[ -x "$BIN" ] || fail "$BIN is not an executable"
BIN=$(cd "$(dirname "$BIN")" && pwd)/$(basename "$BIN")
FACE="$(cd "$(dirname "$0")/../.." && pwd)/assets/data/face_00.bmp"
[ -f "$FACE" ] || fail "no face picture at $FACE"

# No installed tune or face may join in; settings of our own.
export XDG_DATA_HOME="$WORK/no-data" XDG_DATA_DIRS="$WORK/no-data"
private_home
printf 'seed 1\n6000 end\n' >"$WORK/short.log"

limit() {
    case $1 in
        music.mid | face.bmp) echo $((1 << 20)) ;;
        face.dxg) echo $((8 << 20)) ;;
        *.log) echo $((64 << 20)) ;;
    esac
}

# Makes NAME in the current folder as KIND.
make_kind() {
    local name=$1 kind=$2
    case $kind in
        folder) mkdir "$name" ;;
        fifo) mkfifo "$name" ;;
        devzero) ln -s /dev/zero "$name" ;;
        toobig) make_kind "$name" good && truncate -s $(( $(limit "$name") + 1 )) "$name" ;;
        # A good log that a comment line at its end takes to exactly its limit.
        atlimit) make_kind "$name" good || return
            local pad=$(( $(limit "$name") - $(stat -c %s "$name") - 2 ))
            { printf '#'; head -c "$pad" /dev/zero | tr '\0' x; echo; } >>"$name" &&
            [ "$(stat -c %s "$name")" = "$(limit "$name")" ] ;;
        empty) : >"$name" ;;
        garbage) case $name in
                *.log) printf '100 mo\0ve 10 10\n' >"$name" ;;
                *) printf 'GIF89a\0not what it says\n' >"$name" ;;
            esac ;;
        good)
            case $name in
                music.mid) printf 'MThd\0\0\0\6\0\0\0\1\0\140MTrk\0\0\0\4\0\377\57\0' >"$name" ;;
                face.bmp) cp "$FACE" "$name" ;;
                face.dxg) python3 - "$FACE" "$name" <<'PY'
import struct, sys
bmp = open(sys.argv[1], 'rb').read()
name = b'FACE'
open(sys.argv[2], 'wb').write(b'ZVFC' + struct.pack('<HH', 1, 1) + bytes([len(name)]) + name +
                              bytes([0]) + struct.pack('<II', 0, len(bmp)) + bmp)
PY
                ;;
                *.log) printf 'seed 1\n100 move 10 10\n6000 end\n' >"$name" ;;
            esac
            ;;
    esac
}

# What the one line says after "zorvane: NAME: ", by kind; "" for no line, "*" for the reader's own reason.
expected() {
    case $2 in
        folder) echo "is a folder, not a file" ;;
        fifo) echo "is a FIFO, not a file" ;;
        devzero) echo "is a device, not a file" ;;
        toobig) echo "is larger than $(( $(limit "$1") >> 20 )) MiB" ;;
        empty) case $1 in music.mid | *.log) echo "is empty" ;; *) echo "*" ;; esac ;;
        garbage) case $1 in music.mid) echo "is not a MIDI file" ;; *) echo "*" ;; esac ;;
        good | atlimit) echo "" ;;
    esac
}

checked=0
for name in music.mid face.bmp face.dxg run.log; do
    for kind in folder fifo devzero toobig atlimit empty garbage good; do
        # The other files at their limits are read in-process by the unit tests, without a 64 MiB start.
        [ "$kind" = atlimit ] && [ "$name" != run.log ] && continue
        dir="$WORK/case-$name-$kind"
        mkdir -p "$dir"
        (cd "$dir" && make_kind "$name" "$kind") || fail "$name $kind: cannot make the case"
        log="$WORK/short.log"
        [ "$name" = run.log ] && log="$dir/run.log"
        # timeout: a FIFO that blocked the game would fail the case instead of hanging the test.
        (cd "$dir" && timeout 60 "$BIN" --replay "$log" 2>"$dir/err"); rc=$?
        [ "$rc" = 124 ] && fail "$name $kind: the game hung"
        want=$(expected "$name" "$kind")
        lines=$(grep -c '' "$dir/err")
        what="$name $kind (rc $rc): $(head -3 "$dir/err")"
        if [ -z "$want" ]; then
            [ "$lines" = 0 ] || fail "$what: expected no line"
            [ "$rc" = 0 ] || fail "$what: the replay failed"
            continue
        fi
        shown=$name
        [ "$name" = run.log ] && shown=$log
        if [ "$name" = run.log ] && [ "$kind" = garbage ]; then
            # A log's bad lines are told by number, a zero byte shown as \x00; the rest still plays.
            [ "$lines" = 1 ] || fail "$what: expected one line"
            grep -qF "zorvane: $shown:1: " "$dir/err" || fail "$what: the line does not name the file and line"
            grep -qF '\x00' "$dir/err" || fail "$what: the zero byte is not shown"
            [ "$rc" = 0 ] || fail "$what: the replay failed"
            continue
        fi
        [ "$lines" = 1 ] || fail "$what: expected one line"
        line=$(cat "$dir/err")
        case $line in "zorvane: $shown: "*) ;; *) fail "$what: the line does not name the file" ;; esac
        [ "$want" = "*" ] || case $line in "zorvane: $shown: $want"*) ;; *) fail "$what: expected '$want'" ;; esac
        if [ "$name" = run.log ]; then
            [ "$rc" = 1 ] || fail "$what: a log that cannot be read must fail the replay"
        else
            [ "$rc" = 0 ] || fail "$what: the game did not go on"
            case $line in *"; skipped") ;; *) fail "$what: the line does not say the file is skipped" ;; esac
        fi
        checked=$((checked + 1))
    done
done
echo "optional files: $checked bad files each told in one line, the good ones taken without a word"

# The real game and the real mixer, under Xvfb.
command -v Xvfb >/dev/null || { echo "optional files: no Xvfb, the real-mixer cases skipped"; exit 0; }
start_xvfb
# Runs the game in folder $1 (with the environment given after it) until its first present, closes it, and
# leaves its stderr without the trace lines in $WORK/real.err.
real_game() {
    local dir=$1
    shift
    # The last game's log goes first: its first-present line would otherwise be found before this game had
    # opened the file, and the close would reach a game not yet handling it (exit 143).
    rm -f "$WORK/real.log"
    (cd "$dir" && exec env ZORVANE_TRACE_FIRST_PRESENT=1 "$@" "$BIN" --window 2>"$WORK/real.log") &
    GPID=$!
    for _ in $(seq 100); do grep -q '^first-present ' "$WORK/real.log" 2>/dev/null && break; game_alive || break; sleep 0.1; done
    game_alive || { wait "$GPID"; fail "the game in $dir ended early ($?): $(tail -3 "$WORK/real.log")"; }
    close_game 5 || fail "the game in $dir did not end on a close"
    [ "$GAME_RC" = 0 ] || fail "the game in $dir exited with $GAME_RC: $(tail -3 "$WORK/real.log")"
    grep -v '^[a-z-]* [0-9]*\.[0-9]*$' "$WORK/real.log" >"$WORK/real.err"
}
mkdir -p "$WORK/real-folder/music.mid" "$WORK/real-garbage" "$WORK/real-nodevice" "$WORK/real-broken"
printf 'MThd' >"$WORK/real-garbage/music.mid"  # the signature alone: the mixer cannot load it
# A whole file but for one status byte that no MIDI file holds, where the note's end should be: the
# synthesiser would refuse it every time the menu started it.
printf 'MThd\0\0\0\6\0\0\0\1\0\140MTrk\0\0\0\14\0\220\74\144\60\364\74\0\0\377\57\0' >"$WORK/real-broken/music.mid"
cp "$WORK/real-garbage/music.mid" "$WORK/real-nodevice/music.mid"

real_game "$WORK/real-folder" SDL_AUDIODRIVER=dummy
[ "$(cat "$WORK/real.err")" = "zorvane: music.mid: is a folder, not a file; skipped" ] ||
    fail "a folder named music.mid: $(cat "$WORK/real.err")"
real_game "$WORK/real-garbage" SDL_AUDIODRIVER=dummy
[ "$(grep -c '' "$WORK/real.err")" = 1 ] && grep -q '^zorvane: music.mid: cannot be played: .*; skipped$' "$WORK/real.err" ||
    fail "a tune the mixer cannot read: $(cat "$WORK/real.err")"
real_game "$WORK/real-broken" SDL_AUDIODRIVER=dummy
[ "$(cat "$WORK/real.err")" = "zorvane: music.mid: cannot be played: track 1, byte 27: 0xF4 is no MIDI file event; skipped" ] ||
    fail "a tune with a broken track: $(cat "$WORK/real.err")"
real_game "$WORK/real-nodevice" SDL_AUDIODRIVER=no-such-driver
[ "$(grep -c '' "$WORK/real.err")" = 1 ] && grep -q '^zorvane: sound device: cannot be opened (.*); no sound effects and no music$' "$WORK/real.err" ||
    fail "no sound device: $(cat "$WORK/real.err")"
echo "optional files: ok (the real mixer: one line each for a folder, a tune it cannot read, a broken track and no device)"
