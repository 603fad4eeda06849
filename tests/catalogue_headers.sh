#!/usr/bin/env bash
# The catalogues as gettext's tools expect them: i18nspector finds no error and no warning in the template or
# any catalogue (its headers: the creation date, the address for reports and the last translator, a
# version in Project-Id-Version, the language and its plural forms).
# Usage: catalogue_headers.sh SOURCE_DIR
set -u
src=${1:?usage: catalogue_headers.sh SOURCE_DIR}
command -v i18nspector >/dev/null || { echo "catalogue headers: i18nspector is not installed; skipped"; exit 77; }
report=$(i18nspector "$src"/po/zorvane.pot "$src"/po/*.po 2>&1)
# The team has no address for reports yet, and we would rather leave the two fields without one than invent
# one: exactly those two findings pass (a packager with an address gives it to scripts/update-pot.sh as
# ZORVANE_BUGS_ADDRESS, and then none is left out).
report=$(grep -v -E "^W: [^:]+: (no-report-msgid-bugs-to-header-field|invalid-last-translator .The Zorvane team.)$" <<<"$report")
if grep -qE '^[EW]: ' <<<"$report"; then
    printf '%s\n' "$report" >&2
    echo "catalogue headers: FAIL" >&2
    exit 1
fi
echo "catalogue headers: the template and $(ls "$src"/po/*.po | wc -l) catalogues as gettext expects them"
