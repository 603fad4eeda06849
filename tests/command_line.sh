#!/usr/bin/env bash
# The built game's answers that come before any window: the command-line options, and a start without a
# display. Each row gives the environment, the exit code, the whole of stdout and the whole of stderr (one
# extended regular expression a line; an empty pattern for an empty stream), then the arguments.
# Usage: command_line.sh PATH/TO/zorvane VERSION
set -u
BIN=$(readlink -f -- "${1:?usage: command_line.sh PATH/TO/zorvane VERSION}")  # also from another folder
VERSION=${2:?usage: command_line.sh PATH/TO/zorvane VERSION}
WORK=$(mktemp -d /tmp/zorvane-command-line-XXXXXX)
trap 'rm -rf "$WORK"' EXIT
failures=0

# Every run starts without a display or a named video driver; ENV ("-" for none) adds NAME=VALUE words.
# The store goes to a folder of our own, in case a run got as far as reading it.
row() {
    local env=$1 rc=$2 out=$3 err=$4
    shift 4
    local -a assign=()
    [ "$env" != - ] && read -r -a assign <<<"$env"
    local got
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$WORK/config" \
        "${assign[@]}" timeout 20 "$BIN" "$@" >"$WORK/out" 2>"$WORK/err"
    got=$?
    local what="[$env] zorvane $*"
    local bad=""
    [ "$got" = "$rc" ] || bad+=" exit code $got, not $rc;"
    check "$WORK/out" "$out" || bad+=" stdout: $(head -c 300 "$WORK/out");"
    check "$WORK/err" "$err" || bad+=" stderr: $(head -c 300 "$WORK/err");"
    if [ -n "$bad" ]; then
        echo "command line: FAIL: $what:$bad" >&2
        failures=$((failures + 1))
    else
        echo "command line: ok: $what"
    fi
}

. "$(dirname "${BASH_SOURCE[0]}")/expect_lines.sh"  # check FILE PATTERN

usage='MANY:Usage: zorvane \[--window\] .*'
version="zorvane ${VERSION//./\\.}"
row - 0 "$usage" '' --help
row - 0 "$usage" '' -h
row - 0 "$version" '' --version
# --help and --version answer only a line that holds nothing else.
row - 2 '' 'zorvane: unknown option --bogus \(try --help\)' --version --bogus
row - 2 '' 'zorvane: unknown option --bogus \(try --help\)' --bogus --help
row - 2 '' 'zorvane: unexpected argument extra \(try --help\)' --help extra
row - 2 '' 'zorvane: --help takes no other arguments' --help --window
row - 2 '' 'zorvane: --version takes no other arguments' --version --version
row - 2 '' 'zorvane: -h takes no other arguments' --window -h
# The other bad lines.
row - 2 '' 'zorvane: unexpected argument extra \(try --help\)' extra
row - 2 '' 'zorvane: --replay needs a value' --replay
row - 2 '' 'zorvane: --replay and --record cannot be combined' --replay a.log --record b.log
row - 2 '' 'zorvane: --dump works only with --replay' --dump pictures
row - 2 '' 'zorvane: --lang takes ru, en, [a-z, ]* or [a-z]*, not "qaa"' --lang=qaa
row - 2 '' 'zorvane: --lang takes ru, en, [a-z, ]* or [a-z]*, not ""' --lang=
row - 2 '' 'zorvane: --lang needs a value' --lang
# The language comes before the display: a missing display is told alone, in whatever language.
row - 1 '' 'zorvane: no display to open: DISPLAY is unset' --lang=en
row "LANG=en_US.UTF-8" 1 '' 'zorvane: no display to open: DISPLAY is unset'
row - 1 '' "zorvane: $WORK/missing.log: .*; nothing to replay" --replay "$WORK/missing.log"
# A file where the log's path needs a folder: named, as the path was given.
: >"$WORK/notes"
row - 1 '' "zorvane: $WORK/notes/run\.log: does not exist \($WORK/notes is not a folder\); nothing to replay" \
    --replay "$WORK/notes/run.log"
# The replay's own settings folder: in /tmp for a TMPDIR that is no absolute path (here it names no folder,
# so a replay that took it would fail), and a TMPDIR that cannot hold it named.
printf 'seed 1\n100 end\n' >"$WORK/run.log"
mkdir "$WORK/here"
pushd "$WORK/here" >/dev/null
row "TMPDIR=tmp" 0 '' '' --replay "$WORK/run.log"
popd >/dev/null
row "TMPDIR=$WORK/notes" 1 '' "zorvane: $WORK/run\.log: cannot make a settings folder in $WORK/notes: Not a directory" \
    --replay "$WORK/run.log"
# A log of another version of the format is refused whole, before anything is replayed or dumped.
printf '# zorvane input log\nversion 2\nseed 1\n100 frobnicate 3\n200 end\n' >"$WORK/v2.log"
row - 1 '' "zorvane: $WORK/v2\.log: the input log is of version '2', and this game reads version 1 only; nothing replayed" \
    --replay "$WORK/v2.log" --dump "$WORK/v2-pictures"
[ ! -e "$WORK/v2-pictures" ] || { echo "command line: FAIL: a log of version 2 made its dump folder" >&2; failures=$((failures + 1)); }
# No display: the line names the one that was tried.
row - 1 '' 'zorvane: no display to open: DISPLAY is unset'
row - 1 '' 'zorvane: no display to open: DISPLAY is unset' --window
row "DISPLAY=" 1 '' 'zorvane: no display to open: DISPLAY is empty'
row "DISPLAY=$WORK/no-server:0" 1 '' "zorvane: display $WORK/no-server:0: cannot be opened \(.+\)"
row "WAYLAND_DISPLAY=$WORK/no-compositor" 1 '' \
    "zorvane: no display to open: DISPLAY is unset; nor can the Wayland display $WORK/no-compositor"
row "SDL_VIDEODRIVER=no-such-driver" 1 '' 'zorvane: video driver no-such-driver: cannot be started \(.+\)'

# --help, the --lang error and the manual page the build wrote name the same languages, all from their table.
"$BIN" --help >"$WORK/help"
options=$(grep -o -m1 '\[--lang=[^]]*\]' "$WORK/help" | sed 's/^\[--lang=//; s/\]$//; s/|/ /g')
"$BIN" --lang=qaa 2>"$WORK/err"
told=$(sed 's/^zorvane: --lang takes //; s/, not .*//; s/,//g; s/ or / /' "$WORK/err")
page="$(dirname "$BIN")/man/zorvane.6"
listed=$(sed -n '/^\.I LANG$/,/^\.TP$/s/^\.B \([a-z]*\)$/\1/p' "$page" 2>/dev/null | tr '\n' ' ' | sed 's/ $//')
if [ -z "$options" ] || [ "$options" != "$told" ] || [ "$options" != "$listed" ]; then
    echo "command line: FAIL: the languages differ: --help '$options', --lang error '$told', $page '$listed'" >&2
    failures=$((failures + 1))
else
    echo "command line: ok: --help, the --lang error and the manual page name $options"
fi

[ "$failures" = 0 ] || { echo "command line: $failures rows failed" >&2; exit 1; }
echo "command line: every row as expected"
