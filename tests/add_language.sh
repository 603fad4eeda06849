#!/usr/bin/env bash
# The translator's route, walked: in a scratch copy of the sources a sixth language is added as the README's
# "Adding a language" tells (its row and its msginit command are taken from the README itself, with this
# test's language put in for Polish), with no terminal to answer a prompt. The copy is built, and the game,
# run by replay to its main menu, draws the new language's captions, letters outside Windows-1251 and all,
# from --lang, from the locale and from LANGUAGE, and lists it in --help and its manual page.
# Usage: add_language.sh SOURCE_DIR
set -u
src=$(cd "${1:?usage: add_language.sh SOURCE_DIR}" && pwd)
WORK=$(mktemp -d /tmp/zorvane-add-language-XXXXXX)
trap 'rm -rf "$WORK"' EXIT
fail() { echo "add language: FAIL: $*" >&2; exit 1; }
for tool in cmake msginit msgcat cmp; do command -v "$tool" >/dev/null || fail "$tool is not installed"; done

# ISO 639 keeps qaa to qtz for local use: no real language will ever take this code.
code=qaa name=Qaaish
copy="$WORK/src"
mkdir -p "$copy"
if git -C "$src" rev-parse --show-toplevel >/dev/null 2>&1; then
    git -C "$src" ls-files -z | (cd "$src" && tar --null -T - -cf -) | tar -xf - -C "$copy"
else
    (cd "$src" && tar --exclude='./build*' -cf - .) | tar -xf - -C "$copy"
fi
cd "$copy" || fail "no copy"

# The README's section, and the two commands of it this test runs.
section=$(sed -n '/^### Adding a language/,/^## /p' README.md)
row=$(grep -m1 '^ *{"pl", ' <<<"$section" | sed 's/^ *//')
init=$(grep -m1 '^ *msginit ' <<<"$section" | sed 's/^ *//')
header=$(grep -m1 "^ *sed -i 's/^\"Language: " <<<"$section" | sed 's/^ *//')
[ -n "$row" ] && [ -n "$init" ] && [ -n "$header" ] ||
    fail "the README's \"Adding a language\" lacks the row, the msginit command or the Language header's fix"
# Its own code in each field, and its pictures those of English (step 1: until its own are drawn).
row=$(sed "s/\"pl\"/\"$code\"/g; s/\"Polish\"/\"$name\"/; s/\"$code\"},\$/\"en\"},/" <<<"$row")
init=${init//pl_PL/${code}_QA}
init=${init//pl.po/$code.po}
header=${header//pl/$code}

# Step 1: the row, after the table's last.
last=$(grep -n '^    {"[^"]*", "[^"]*", "[^"]*", "[^"]*", "[^"]*"},$' platform/language_table.h | tail -1 | cut -d: -f1)
[ -n "$last" ] || fail "platform/language_table.h: no row found"
sed -i "${last}a\\    $row" platform/language_table.h
# Step 2: the catalogue, with no terminal to prompt on, and the header's translator.
eval "$init" </dev/null >"$WORK/msginit.log" 2>&1 || fail "$init: $(cat "$WORK/msginit.log")"
eval "$header" || fail "$header failed"
grep -q "^\"Language: $code\\\\n\"" "po/$code.po" || fail "msginit wrote no 'Language: $code' header"
sed -i 's/^"Last-Translator: .*"$/"Last-Translator: A Translator <translator@example.org>\\n"/' "po/$code.po"
# Step 3, small: the main menu's captions, in letters Windows-1251 does not have.
cat >"$WORK/menu.po" <<'EOF'
msgid ""
msgstr "Content-Type: text/plain; charset=UTF-8\n"

msgid "НАЧАТЬ ИГРУ"
msgstr "ĈEFA LUDO"

msgid "ЛУЧШАЯ ПЯТЕРКА"
msgstr "LA KVIN PLEJ BONAJ"

msgid "ОПЦИИ"
msgstr "AGORDOJ"

msgid "ПОМОЩЬ"
msgstr "HELPO"

msgid "ВЫХОД"
msgstr "ELIRI Ŝ"
EOF
msgcat --use-first -o "po/$code.po" "po/$code.po" "$WORK/menu.po" 2>"$WORK/msgcat.log" ||
    fail "msgcat: $(cat "$WORK/msgcat.log")"

# The build of the copy: the game alone, which compiles every catalogue beside it.
cmake -S . -B "$WORK/build" -DCMAKE_BUILD_TYPE=Debug >"$WORK/cmake.log" 2>&1 || fail "cmake: $(tail -5 "$WORK/cmake.log")"
cmake --build "$WORK/build" --target zorvane --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" >"$WORK/build.log" 2>&1 ||
    fail "the copy does not build: $(grep -m3 -E 'error|Error' "$WORK/build.log")"
game="$WORK/build/zorvane"
[ -f "$WORK/build/share/locale/$code/LC_MESSAGES/zorvane.mo" ] || fail "the build compiled no $code catalogue"

grep -q -- "--lang=[a-z|]*|$code\]" <("$game" --help) || fail "--help does not list $code"
grep -qx ".B $code" "$WORK/build/man/zorvane.6" || fail "the manual page does not list $code"

# The main menu by replay, in a language: the intro's press zooms into it, the mark takes its picture.
printf 'seed 1\n5500 down 1 512 400\n7000 mark\n7100 end\n' >"$WORK/menu.log"
export XDG_CONFIG_HOME="$WORK/config" XDG_DATA_HOME="$WORK/no-data" XDG_DATA_DIRS="$WORK/no-data"
# Runs it with the variables given (NAME=VALUE ...) and --lang=LANG unless LANG is empty; the picture to OUT.
menu() {
    local out=$1 lang=$2
    shift 2
    rm -rf "$WORK/dump"
    env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG "$@" "$game" --replay "$WORK/menu.log" --dump "$WORK/dump" \
        ${lang:+--lang=$lang} 2>"$WORK/err" || fail "$*: the replay failed: $(tail -2 "$WORK/err")"
    [ -s "$WORK/err" ] && fail "$* ${lang:+--lang=$lang}: $(head -1 "$WORK/err")"
    cp "$WORK/dump/mark-001.png" "$out" || fail "$*: no picture"
}
menu "$WORK/ru.png" "" LANG=C
menu "$WORK/en.png" en LANG=C
menu "$WORK/new.png" "$code" LANG=C
cmp -s "$WORK/new.png" "$WORK/ru.png" && fail "--lang=$code shows the Russian menu"
cmp -s "$WORK/new.png" "$WORK/en.png" && fail "--lang=$code shows the English menu"
menu "$WORK/m.png" "" "LANG=${code}_QA.UTF-8"
cmp -s "$WORK/m.png" "$WORK/new.png" || fail "LANG=${code}_QA.UTF-8 does not show the $code menu"
menu "$WORK/m.png" "" LANG=ru_RU.UTF-8 "LANGUAGE=$code"
cmp -s "$WORK/m.png" "$WORK/new.png" || fail "LANGUAGE=$code does not show the $code menu"
echo "add language: $code added by the README's steps, built, drawn from --lang, LANG and LANGUAGE, and listed"
