#!/usr/bin/env bash
# The replay tool, headless (no X needed): a bare settings value line applies to the game's key, the table's
# dates come from the replay's own calendar (a date line, else a fixed day, whatever the machine's clock or
# time zone), and the replay's settings folder is gone afterwards, also when a signal stops the replay.
# Usage: replay_tool.sh PATH/TO/zorvane
set -u
BIN=${1:?usage: replay_tool.sh PATH/TO/zorvane}
TEST_NAME="replay tool"
. "$(dirname "$0")/lib.sh"
need timeout cmp python3 pgrep
[ -x "$BIN" ] || fail "$BIN is not an executable"
export XDG_DATA_HOME="$WORK/no-data" XDG_DATA_DIRS="$WORK/no-data"
private_home
export TMPDIR="$WORK/tmp"
mkdir -p "$TMPDIR"

# Runs log $1 with its marks dumped into folder $2; a bad line or a failure fails the test.
replay() {
    rm -rf "$2"
    "$BIN" --replay "$1" --dump "$2" 2>"$WORK/replay.err" || fail "$1: the replay failed: $(tail -3 "$WORK/replay.err")"
    [ -s "$WORK/replay.err" ] && fail "$1: $(head -1 "$WORK/replay.err")"
    [ -f "$2/mark-001.png" ] || fail "$1: no picture at the mark"
}

# 1. The difficulty screen (main menu, options, difficulty) shows the time level.
difficulty() {
    { echo "seed 1"; cat; printf '5500 down 1 512 400\n9000 down 1 512 540\n9500 down 1 512 450\n9700 mark\n9800 end\n'; }
}
difficulty </dev/null >"$WORK/default.log"
echo 'settings "TimeLevel"=dword:00000003' | difficulty >"$WORK/bare.log"
printf '%s\n' 'settings Windows Registry Editor Version 5.00' 'settings ' \
    'settings [HKEY_CURRENT_USER\Software\Zorvane]' 'settings "TimeLevel"=dword:00000003' | difficulty >"$WORK/full.log"
for l in default bare full; do replay "$WORK/$l.log" "$WORK/$l"; done
cmp -s "$WORK/full/mark-001.png" "$WORK/default/mark-001.png" && fail "time level 3 shows as the default level"
cmp -s "$WORK/bare/mark-001.png" "$WORK/full/mark-001.png" || fail "a bare settings line is not applied as the whole file is"
echo "replay tool: a bare settings line sets the game's value"

# 2. A game ended at once by a key, the result entered: the table with its date.
table() {
    { echo "seed 20240517"; cat
      printf '5500 down 1 512 400\n9000 down 1 512 400\n9500 key 200\n10500 down 1 774 700\n'
      printf '11000 key 32\n11500 down 1 500 500\n12000 mark\n12100 end\n'; }
}
table </dev/null >"$WORK/table.log"
echo 'date 2001-02-03' | table >"$WORK/day1.log"
echo 'date 2001-02-04' | table >"$WORK/day2.log"
# Fourteen hours ahead and twelve behind: at least one calendar day apart, whatever the time.
TZ=UTC-14 replay "$WORK/table.log" "$WORK/east"
TZ=UTC+12 replay "$WORK/table.log" "$WORK/west"
cmp -s "$WORK/east/mark-001.png" "$WORK/west/mark-001.png" || fail "the table's date depends on the machine's clock"
replay "$WORK/day1.log" "$WORK/day1"
replay "$WORK/day2.log" "$WORK/day2"
cmp -s "$WORK/day1/mark-001.png" "$WORK/day2/mark-001.png" && fail "the date line does not set the table's date"
cmp -s "$WORK/day1/mark-001.png" "$WORK/east/mark-001.png" && fail "a date line gives the same table as none"
echo "replay tool: the table's date comes from the log, the same in every time zone"

# 3. The settings folder: removed after a replay that ends, and after one stopped by SIGTERM while it runs (its
# first picture goes into a FIFO that nobody reads, so it waits there until the signal); the replay still
# ends by that signal, and runs in one process (no second one to pass signals on).
[ -z "$(ls -A "$TMPDIR")" ] || fail "replays left $(ls "$TMPDIR") in \$TMPDIR"
mkdir -p "$WORK/stuck"
mkfifo "$WORK/stuck/000001.png"
printf 'seed 1\nsettings "Music"=dword:00000000\n100 end\n' >"$WORK/stuck.log"
timeout 60 "$BIN" --replay "$WORK/stuck.log" --dump "$WORK/stuck" 2>"$WORK/stuck.err" &
GPID=$!
for _ in $(seq 100); do ls "$TMPDIR"/zorvane-replay-* >/dev/null 2>&1 && break; sleep 0.1; done
ls "$TMPDIR"/zorvane-replay-*/zorvane/settings.reg >/dev/null 2>&1 || fail "the replay made no settings folder in \$TMPDIR"
ZPID=$(pgrep -P "$GPID" -x zorvane) || fail "no replay runs under timeout"
[ -z "$(pgrep -P "$ZPID")" ] || fail "the replay runs in a second process"
kill -TERM "$GPID"
wait "$GPID"
rc=$?
GPID=""
[ "$rc" = 124 ] && fail "the killed replay did not end"
[ "$rc" = 143 ] || fail "the replay stopped by SIGTERM ended with $rc, not by the signal"
[ -z "$(ls -A "$TMPDIR")" ] || fail "a killed replay left $(ls "$TMPDIR") behind"
grep -q '^zorvane: .*stuck.log: the replay ended by a signal' "$WORK/stuck.err" ||
    fail "a killed replay does not say so: $(cat "$WORK/stuck.err")"
echo "replay tool: ok (settings folder removed after a finished and a killed replay)"

# 4. A dump folder that stops taking pictures: told once, not at every present, and the replay fails.
mkdir -p "$WORK/full"
for n in 1 2 3 4 5; do mkdir -p "$WORK/full/00000$n.png"; done  # a folder where each picture should go
printf 'seed 1\n6000 down 1 512 400\n6100 move 500 500\n6200 move 520 520\n7000 end\n' >"$WORK/full.log"
"$BIN" --replay "$WORK/full.log" --dump "$WORK/full" 2>"$WORK/full.err" &&
    fail "a replay whose pictures could not be written exits 0"
[ "$(wc -l <"$WORK/full.err")" = 1 ] || fail "a dump that cannot be written is told $(wc -l <"$WORK/full.err") times"
grep -q "^zorvane: $WORK/full/000001.png: cannot be written" "$WORK/full.err" ||
    fail "the dump's failure is not told as 'zorvane: FILE: what happened': $(cat "$WORK/full.err")"
echo "replay tool: ok (a dump that cannot be written is told once and fails the replay)"

# 5. Started ignoring SIGHUP (as nohup starts it), the replay lives through a hangup and ends normally: its
# first picture waits in a FIFO until the hangup has been sent, and is read only then.
rm -rf "$WORK/hup" && mkdir -p "$WORK/hup" && mkfifo "$WORK/hup/000001.png"
python3 -c 'import os, signal, sys
signal.signal(signal.SIGHUP, signal.SIG_IGN)
os.execv(sys.argv[1], sys.argv[1:])' "$BIN" --replay "$WORK/stuck.log" --dump "$WORK/hup" 2>"$WORK/hup.err" &
GPID=$!
for _ in $(seq 100); do ls "$TMPDIR"/zorvane-replay-* >/dev/null 2>&1 && break; sleep 0.1; done
kill -HUP "$GPID"
timeout 30 cat "$WORK/hup/000001.png" >/dev/null
rm -f "$WORK/hup/000001.png"
wait "$GPID"
rc=$?
GPID=""
[ "$rc" = 0 ] || fail "a replay started ignoring SIGHUP ended with $rc at a hangup: $(cat "$WORK/hup.err")"
echo "replay tool: ok (a signal ignored at start stays ignored)"

# 6. Whatever became of the replays above (a dump that failed, a hangup lived through), none left its folder.
[ -z "$(ls -A "$TMPDIR")" ] || fail "replays left $(ls "$TMPDIR") in \$TMPDIR"
echo "replay tool: ok (no settings folder left behind)"
