#!/usr/bin/env bash
# A catalogue is complete when msgfmt --check takes it and counts every message translated, none fuzzy and
# none untranslated: a player never meets a Russian text on a screen of another language.
# Usage: tests/catalogue_complete.sh po/LANG.po
set -euo pipefail
po=$1
stats=$(msgfmt --check --statistics -o /dev/null "$po" 2>&1) || { echo "$stats" >&2; exit 1; }
echo "$po: $stats"
case "$stats" in
    *fuzzy* | *untranslated*) echo "catalogue: $po is not complete" >&2; exit 1 ;;
    *" translated message"*) exit 0 ;;
    *) echo "catalogue: $po: unexpected msgfmt output" >&2; exit 1 ;;
esac
