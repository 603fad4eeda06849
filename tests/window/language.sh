#!/usr/bin/env bash
# The language of a run, headless by replay (no X needed): the main menu in each language of the game for
# its locale, also one not generated on this machine; the Russian original for Russian, C and POSIX; English
# for a language without a catalogue; LANGUAGE first as gettext reads it, --lang over all of them, and a
# missing catalogue told once on stderr with English shown, or the originals when English's is missing too.
# Usage: language.sh PATH/TO/zorvane
set -u
BIN=${1:?usage: language.sh PATH/TO/zorvane}
TEST_NAME=language
. "$(dirname "$0")/lib.sh"
need cmp
[ -x "$BIN" ] || fail "$BIN is not an executable"
export XDG_DATA_HOME="$WORK/no-data" XDG_DATA_DIRS="$WORK/no-data"
private_home
# The intro's press zooms into the main menu; the mark takes its picture.
printf 'seed 1\n5500 down 1 512 400\n7000 mark\n7100 end\n' >"$WORK/menu.log"

# Runs the menu log with the given variables (NAME=VALUE ...) and options after "--"; the picture goes to $1.
menu() {
    local out=$1
    shift
    local vars=()
    while [ $# -gt 0 ] && [ "$1" != -- ]; do vars+=("$1"); shift; done
    [ "${1:-}" = -- ] && shift
    rm -rf "$WORK/dump"
    env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG "${vars[@]}" "$BIN" --replay "$WORK/menu.log" \
        --dump "$WORK/dump" "$@" 2>"$WORK/err" || fail "${vars[*]} $*: the replay failed: $(tail -2 "$WORK/err")"
    cp "$WORK/dump/mark-001.png" "$out" || fail "${vars[*]} $*: no picture"
}
same() { cmp -s "$1" "$2" || fail "$3"; }
quiet() { [ -s "$WORK/err" ] && fail "$1: $(head -1 "$WORK/err")"; return 0; }

menu "$WORK/c.png" LANG=C; quiet "LANG=C"
menu "$WORK/en.png" LANG=en_US.UTF-8; quiet "LANG=en_US.UTF-8"
cmp -s "$WORK/en.png" "$WORK/c.png" && fail "LANG=en_US.UTF-8 shows the Russian menu"
locale -a 2>/dev/null | grep -qix 'en_US.utf-\?8' || echo "language: en_US.UTF-8 is not generated here, and still English"
for vars in "" "LANG=POSIX" "LANG=ru_RU.UTF-8" "LC_ALL=C LANG=en_US.UTF-8" "LANG=C LANGUAGE=en" \
    "LANG=en_US.UTF-8 LANGUAGE=ru:en" "LANG=en_GB.UTF-8 LC_MESSAGES=ru_RU.UTF-8"; do
    # shellcheck disable=SC2086
    menu "$WORK/m.png" $vars
    quiet "$vars"
    same "$WORK/m.png" "$WORK/c.png" "${vars:-no locale at all}: not the Russian menu"
done
# A language without a catalogue (qaa is kept for local use, no language has it) and one the game does not
# speak read English.
for vars in "LANG=en_GB" "LANG=qaa_QA.UTF-8" "LANG=pt_BR.UTF-8" "LANG=qaa_QA.UTF-8 LANGUAGE=qab:en_AU" \
    "LANG=ru_RU.UTF-8 LC_ALL=en_US.UTF-8"; do
    # shellcheck disable=SC2086
    menu "$WORK/m.png" $vars
    quiet "$vars"
    same "$WORK/m.png" "$WORK/en.png" "$vars: not the English menu"
done
menu "$WORK/m.png" LANG=C -- --lang=en
same "$WORK/m.png" "$WORK/en.png" "--lang=en: not the English menu"
menu "$WORK/m.png" LANG=en_US.UTF-8 -- --lang ru
same "$WORK/m.png" "$WORK/c.png" "--lang ru: not the Russian menu"
# Every other language: its own menu, the same from its locale, from LANGUAGE and from --lang.
seen="$WORK/c.png $WORK/en.png"
for pair in de:de_DE fr:fr_FR es:es_ES uk:uk_UA; do
    code=${pair%%:*} locale=${pair#*:}
    menu "$WORK/$code.png" "LANG=$locale.UTF-8"
    quiet "LANG=$locale.UTF-8"
    for other in $seen; do
        cmp -s "$WORK/$code.png" "$other" && fail "LANG=$locale.UTF-8 shows the menu of $(basename "$other" .png)"
    done
    seen="$seen $WORK/$code.png"
    menu "$WORK/m.png" "LANG=ru_RU.UTF-8" "LANGUAGE=qaa:${locale}@euro:en"
    same "$WORK/m.png" "$WORK/$code.png" "LANGUAGE=qaa:$locale@euro:en: not the $code menu"
    menu "$WORK/m.png" LANG=C -- "--lang=$code"
    same "$WORK/m.png" "$WORK/$code.png" "--lang=$code: not the $code menu"
done
echo "language: each language for its locale, the original for C, POSIX and ru, English for the rest," \
    "LANGUAGE and --lang as they should"

# A game without its catalogues: alone in a folder, and none where it was configured to look. With only
# the English catalogue beside it, a language whose catalogue is missing reads English, from its locale and
# from --lang alike; with none, every language reads the originals. Each told once on stderr.
mkdir -p "$WORK/alone/share/locale"
cp "$BIN" "$WORK/alone/zorvane"
if ls /usr/local/share/locale/en/LC_MESSAGES/zorvane.mo /usr/share/locale/en/LC_MESSAGES/zorvane.mo >/dev/null 2>&1; then
    echo "language: an installed catalogue is on this machine; the missing catalogue is not tried"
    exit 0
fi
told() {
    [ "$(wc -l <"$WORK/err")" = 1 ] && grep -q "^zorvane: .*$1$" "$WORK/err" ||
        fail "$2: a missing catalogue is not told in one line ending \"$1\": $(cat "$WORK/err")"
}
cp -r "$(dirname "$BIN")/share/locale/en" "$WORK/alone/share/locale/" ||
    fail "no English catalogue beside $BIN"
for vars in "LANG=de_DE.UTF-8" "LANG=uk_UA.UTF-8" "LANG=C -- --lang=fr"; do
    # shellcheck disable=SC2086
    BIN="$WORK/alone/zorvane" menu "$WORK/m.png" $vars
    told "the texts are in English" "$vars"
    same "$WORK/m.png" "$WORK/en.png" "$vars, its catalogue missing: not the English menu"
done
echo "language: a language whose catalogue is missing is told once and reads English"
rm -r "$WORK/alone/share/locale/en"
for vars in "LANG=en_US.UTF-8" "LANG=de_DE.UTF-8"; do
    # shellcheck disable=SC2086
    BIN="$WORK/alone/zorvane" menu "$WORK/m.png" $vars
    told "the texts stay Russian" "$vars"
    same "$WORK/m.png" "$WORK/c.png" "$vars, no catalogue at all: the game does not show the originals"
done
echo "language: without any catalogue, a missing one is told once and the originals are shown"
