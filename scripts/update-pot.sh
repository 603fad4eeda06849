#!/usr/bin/env bash
# Writes po/zorvane.pot, the template of every text a player reads, from the sources: the originals marked
# N_("..."_w), or NC_("context", "..."_w) where one word serves two roles, with the comments that begin
# "TRANSLATORS:". A template whose texts are unchanged is left as it is, creation date and all, so that a run
# with nothing new changes nothing in the tree. With --check it writes nothing and fails when the template in
# po/ is not what the sources give (the creation date aside), so a text changed in the code cannot go
# untranslated unnoticed.
# Usage: scripts/update-pot.sh [--check]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
command -v xgettext >/dev/null || { echo "update-pot: xgettext is not installed (package gettext)" >&2; exit 1; }
version=$(sed -n 's/^project(zorvane VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ -n "$version" ] || { echo "update-pot: no project version in CMakeLists.txt" >&2; exit 1; }
# File names only, no line numbers: the template changes when a text does, not when code moves around it.
make_pot() {
    find app screens assets -name '*.cpp' -o -name '*.h' | LC_ALL=C sort |
        xgettext --from-code=UTF-8 --language=C++ --keyword= --keyword=N_ --keyword=NC_:1c,2 \
            --add-comments=TRANSLATORS: --add-location=file --package-name=zorvane --package-version="$version" \
            --copyright-holder="The Zorvane team" \
            --msgid-bugs-address="${ZORVANE_BUGS_ADDRESS:-}" --files-from=- --output=- |
        sed -e '1s/.*/# The texts of Zorvane, the Russian originals as message ids./' -e '2s/YEAR/2025-2026/' \
            -e '/^# FIRST AUTHOR/d' >"$1"
}
if [ "${1:-}" = --check ]; then
    fresh=$(mktemp)
    trap 'rm -f "$fresh"' EXIT
    make_pot "$fresh"
    if ! diff -u -I '^"POT-Creation-Date:' po/zorvane.pot "$fresh"; then
        echo "update-pot: po/zorvane.pot is out of date; run scripts/update-pot.sh and update the .po files" \
            "(msgmerge --update po/LANG.po po/zorvane.pot)" >&2
        exit 1
    fi
    exit 0
fi
fresh=$(mktemp)
trap 'rm -f "$fresh"' EXIT
make_pot "$fresh"
if [ -f po/zorvane.pot ] && diff -q -I '^"POT-Creation-Date:' po/zorvane.pot "$fresh" >/dev/null; then
    echo "update-pot: po/zorvane.pot is up to date"
    exit 0
fi
cp "$fresh" po/zorvane.pot
echo "update-pot: po/zorvane.pot"
