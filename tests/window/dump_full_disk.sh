#!/usr/bin/env bash
# --dump into a disk that fills up (a small tmpfs of its own, in a mount namespace): no picture is left in
# part, none is written after the first that failed, one line says which were not written, and the replay
# fails. Headless: no X server needed.
# Usage: dump_full_disk.sh PATH/TO/zorvane
set -u
BIN=${1:?usage: dump_full_disk.sh PATH/TO/zorvane}
TEST_NAME="dump full disk"
. "$(dirname "$0")/lib.sh"
need unshare mount cmp
[ -x "$BIN" ] || fail "$BIN is not an executable"
export XDG_DATA_HOME="$WORK/no-data" XDG_DATA_DIRS="$WORK/no-data"
private_home

# Three marks: the dedication, the intro, the main menu.
printf 'seed 1\n100 mark\n5500 mark\n5600 down 1 512 400\n9000 mark\n9100 end\n' >"$WORK/marks.log"
"$BIN" --replay "$WORK/marks.log" --dump "$WORK/whole" 2>"$WORK/whole.err" || fail "the replay failed: $(tail -1 "$WORK/whole.err")"
size1=$(stat -c %s "$WORK/whole/mark-001.png")
size2=$(stat -c %s "$WORK/whole/mark-002.png")

# The replay into a tmpfs of $1 KiB mounted on $WORK/full in a namespace of its own (as root, or as a user
# with user namespaces); what it leaves there is copied out before the namespace ends. 77 where no
# namespace can be had.
replay_into() {
    rm -rf "$WORK/full" "$WORK/left"
    mkdir -p "$WORK/full" "$WORK/left"
    local mount_as=(unshare -m)
    [ "$(id -u)" = 0 ] || mount_as=(unshare -r -m)
    # Inside a chroot whose root is no mount point, unshare cannot make the new namespace's mounts private.
    "${mount_as[@]}" true 2>/dev/null ||
        { echo "$TEST_NAME: skipped, no mount namespace can be made here ($("${mount_as[@]}" true 2>&1 | tail -1))" >&2; exit 77; }
    "${mount_as[@]}" bash -c '
        mount -t tmpfs -o size="$1k" zorvane-test "$2/full" || exit 77
        "$3" --replay "$2/marks.log" --dump "$2/full" 2>"$2/full.err"
        echo $? >"$2/rc"
        cp -a "$2/full/." "$2/left/"' _ "$1" "$WORK" "$BIN"
    local rc=$?
    [ "$rc" = 77 ] && { echo "$TEST_NAME: skipped, no tmpfs can be mounted here" >&2; exit 77; }
    [ "$rc" = 0 ] || fail "the namespace for the small disk could not be made ($rc)"
}

# Room for the first picture and not for the second (tmpfs counts whole 4 KiB pages).
room=$(( (size1 + 4095) / 4096 * 4 ))
[ $(( room * 1024 )) -lt $(( size1 + size2 )) ] || fail "the pictures are too small for this test ($size1, $size2)"
replay_into "$room"
[ "$(cat "$WORK/rc")" = 1 ] || fail "a dump that lost pictures ended with $(cat "$WORK/rc"), not 1"
cmp -s "$WORK/left/mark-001.png" "$WORK/whole/mark-001.png" || fail "the picture that fitted is not whole"
[ "$(ls "$WORK/left")" = mark-001.png ] || fail "the full disk holds more than the picture that fitted: $(ls "$WORK/left" | tr '\n' ' ')"
want="zorvane: $WORK/full/mark-002.png: cannot be written (No space left on device); neither it nor the picture after it, to mark-003.png, are in the dump"
[ "$(cat "$WORK/full.err")" = "$want" ] || fail "the dump said: $(cat "$WORK/full.err")"
echo "$TEST_NAME: room for one picture: it is whole, the rest told in one line"

# No room for even the first.
replay_into 4
[ "$(cat "$WORK/rc")" = 1 ] || fail "a dump that wrote nothing ended with $(cat "$WORK/rc"), not 1"
[ -z "$(ls -A "$WORK/left")" ] || fail "a disk too small for any picture holds $(ls "$WORK/left" | tr '\n' ' ')"
want="zorvane: $WORK/full/mark-001.png: cannot be written (No space left on device); neither it nor the 2 pictures after it, to mark-003.png, are in the dump"
[ "$(cat "$WORK/full.err")" = "$want" ] || fail "the dump said: $(cat "$WORK/full.err")"
echo "$TEST_NAME: no room at all: nothing left, one line"
