#!/usr/bin/env bash
# zorvane-faces as a player runs it with bad input: each row gives the exit code, the whole of stdout and the
# whole of stderr (one extended regular expression a line; an empty pattern for an empty stream), then the
# arguments; the checks after a row say what must (not) have been written.
# Usage: faces_cli.sh PATH/TO/zorvane-faces SOURCE_DIR
set -u
BIN=${1:?usage: faces_cli.sh PATH/TO/zorvane-faces SOURCE_DIR}
SRC=${2:?usage: faces_cli.sh PATH/TO/zorvane-faces SOURCE_DIR}
. "$(dirname "${BASH_SOURCE[0]}")/expect_lines.sh"  # check FILE PATTERN
WORK=$(mktemp -d /tmp/zorvane-faces-cli-XXXXXX)
trap 'rm -rf "$WORK"' EXIT
cd "$WORK" || exit 1
export LC_ALL=C.UTF-8
failures=0

fail() {
    echo "faces cli: FAIL: $*" >&2
    failures=$((failures + 1))
}

row() {
    local rc=$1 out=$2 err=$3
    shift 3
    timeout 20 "$BIN" "$@" >"$WORK/out" 2>"$WORK/err"
    local got=$? bad=""
    [ "$got" = "$rc" ] || bad+=" exit code $got, not $rc;"
    check "$WORK/out" "$out" || bad+=" stdout: $(head -c 300 "$WORK/out" | od -c | head -5);"
    check "$WORK/err" "$err" || bad+=" stderr: $(head -c 300 "$WORK/err" | od -c | head -5);"
    if [ -n "$bad" ]; then fail "zorvane-faces $*:$bad"; else echo "faces cli: ok: zorvane-faces $*"; fi
}


unchanged() {  # FILE: still the picture it was
    cmp -s "$1" "$SRC/tests/data/pictures/grey.png" || fail "$1 was overwritten"
}
absent() {  # FILE: nothing was written under this name
    [ ! -e "$1" ] && [ ! -L "$1" ] || fail "$1 was written"
    rm -f -- "$1"
}

cp "$SRC/tests/data/pictures/grey.png" ok.png
see='\(see zorvane-faces --help\)'

# An unknown option is refused, naming it, and no file of that name is made.
row 2 '' "zorvane-faces: unknown option --bogus $see" --bogus ok.png A
absent ./--bogus
row 2 '' "zorvane-faces: unknown option -x $see" out.dxg -x A
absent out.dxg
row 2 '' "zorvane-faces: --version takes no other arguments $see" --version out.dxg
# After -- a file may begin with a dash.
row 0 'zorvane-faces: 1 face written to -out.dxg' '' -- -out.dxg ok.png A
[ -s ./-out.dxg ] || fail "-- -out.dxg wrote nothing"

# Usage errors: one line saying what is wrong, not the whole usage text.
row 2 '' "zorvane-faces: no face file to write: give OUT.dxg, then a PICTURE and a NAME for each face $see"
row 2 '' "zorvane-faces: no pictures: give a PICTURE and a NAME for each face after out.dxg $see" out.dxg
row 2 '' "zorvane-faces: the picture ok.png has no NAME after it $see" out.dxg ok.png
row 2 '' "zorvane-faces: the picture b.png has no NAME after it $see" out.dxg ok.png A b.png
absent out.dxg

# The output is never one of the pictures, by whatever name it is given.
ln -s ok.png symbolic.png
ln ok.png hard.png
for output in ok.png ./ok.png "$WORK/ok.png" symbolic.png hard.png; do
    row 1 '' "zorvane-faces: ok.png: is the face file to write, ${output//./\\.}; it would be overwritten" \
        "$output" ok.png A
    unchanged ok.png
done
row 1 '' "zorvane-faces: hard.png: is the face file to write, ok.png; it would be overwritten" ok.png hard.png A
unchanged ok.png

# A picture cut short is refused, a JPEG as a PNG.
convert -size 400x300 gradient:red-blue -quality 95 whole.jpg
head -c 600 whole.jpg >short.jpg
head -c 80 ok.png >short.png
row 1 '' 'zorvane-faces: short.jpg: the file ends before the picture does' out.dxg short.jpg A
row 1 '' 'zorvane-faces: short.png: the file ends before the picture does' out.dxg short.png A
absent out.dxg
row 0 'zorvane-faces: 1 face written to out.dxg' '' out.dxg whole.jpg A
rm -f out.dxg

# A name the game cannot show says which character, and which ones are fine.
fine='\(the letters A to Z and the Cyrillic letters, digits and punctuation are fine\)'
row 1 '' "zorvane-faces: name \"Müller\": it holds ü, which the game cannot show $fine" out.dxg ok.png Müller
row 0 'zorvane-faces: 1 face written to out.dxg' '' out.dxg ok.png "ЁЖИК-2 (Ёж)"
rm -f out.dxg

# Control characters (C0, DEL, C1) and bytes that are no UTF-8 are written as their codes, never raw.
row 1 '' 'zorvane-faces: name "A\\x1B\[31mB": it holds a control character, \\x1B' out.dxg ok.png $'A\e[31mB'
row 1 '' 'zorvane-faces: name "A\\x7F": it holds a control character, \\x7F' out.dxg ok.png $'A\x7f'
row 1 '' 'zorvane-faces: name "A\\u009B2J": it holds a control character, \\u009B' out.dxg ok.png $'A\xc2\x9b2J'
row 1 '' 'zorvane-faces: name "A\\xFF": it holds \\xFF, which the game cannot show .*' out.dxg ok.png $'A\xff'
row 1 '' 'zorvane-faces: a\\x1B\]0;title\\x07\.png: does not exist' out.dxg $'a\e]0;title\a.png' A
if LC_ALL=C grep -q $'[\x01-\x09\x0b-\x1f\x7f]\|\xc2[\x80-\x9f]' "$WORK/err"; then fail "a control character reached stderr raw"; fi
absent out.dxg

# A face file that cannot be made says why.
row 1 '' 'zorvane-faces: no-folder/out.dxg: cannot be created: No such file or directory' no-folder/out.dxg \
    ok.png A
mkdir folder.dxg
row 1 '' 'zorvane-faces: folder.dxg: cannot be created: Is a directory' folder.dxg ok.png A

# The help names both places the game looks for the file.
row 0 'MANY:usage: zorvane-faces .*' '' --help
grep -qF '$XDG_DATA_HOME/zorvane/' "$WORK/out" || fail "--help does not name \$XDG_DATA_HOME/zorvane/"
grep -qF 'WebP' "$WORK/out" || fail "--help does not name WebP"

[ "$failures" = 0 ] || { echo "faces cli: $failures checks failed" >&2; exit 1; }
echo "faces cli: every row as expected"
