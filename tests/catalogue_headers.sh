#!/usr/bin/env bash
# The catalogues as gettext's tools expect them: i18nspector finds no error and no warning in the template or
# any catalogue (its headers: the creation date, a real address for reports and for the last translator, a
# version in Project-Id-Version, the language and its plural forms).
# Usage: catalogue_headers.sh SOURCE_DIR
set -u
src=${1:?usage: catalogue_headers.sh SOURCE_DIR}
command -v i18nspector >/dev/null || { echo "catalogue headers: i18nspector is not installed; skipped"; exit 77; }
report=$(i18nspector "$src"/po/zorvane.pot "$src"/po/*.po 2>&1)
if grep -qE '^[EW]: ' <<<"$report"; then
    printf '%s\n' "$report" >&2
    echo "catalogue headers: FAIL" >&2
    exit 1
fi
echo "catalogue headers: the template and $(ls "$src"/po/*.po | wc -l) catalogues as gettext expects them"
