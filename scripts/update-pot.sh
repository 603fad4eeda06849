#!/usr/bin/env bash
# Writes po/zorvane.pot, the template of every text a player reads, from the sources: the originals marked
# N_("..."_w). With --check it writes nothing and fails when the template in po/ is not what the sources
# give (the creation date aside), so a text changed in the code cannot go untranslated unnoticed.
# Usage: scripts/update-pot.sh [--check]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
command -v xgettext >/dev/null || { echo "update-pot: xgettext is not installed (package gettext)" >&2; exit 1; }
# File names only, no line numbers: the template changes when a text does, not when code moves around it.
make_pot() {
    find app screens assets -name '*.cpp' -o -name '*.h' | LC_ALL=C sort |
        xgettext --from-code=UTF-8 --language=C++ --keyword= --keyword=N_ --add-location=file \
            --package-name=zorvane --copyright-holder="The Zorvane team" \
            --msgid-bugs-address=team@zorvane.invalid --files-from=- --output=- |
        sed '1s/.*/# The texts of Zorvane, the Russian originals as message ids./' >"$1"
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
make_pot po/zorvane.pot
echo "update-pot: po/zorvane.pot"
