#!/usr/bin/env bash
# Validates AppStream data as strictly as the installed appstreamcli can, but for one finding: the game has no
# home page, so the warning newer validators give for a missing one (url-homepage-missing) is expected. Every
# other warning or error fails, and the validator's whole report is printed then.
# Usage: validate_metainfo.sh FILE.metainfo.xml
set -u
file=${1:?usage: validate_metainfo.sh FILE.metainfo.xml}
report=$(appstreamcli validate --no-net --pedantic "$file" 2>&1) && exit 0
if grep -E '^[EW]: ' <<<"$report" | grep -qv ': url-homepage-missing$'; then
    printf '%s\n' "$report" >&2
    exit 1
fi
if ! grep -qE '^[EW]: ' <<<"$report"; then  # it failed on something that is neither: say what
    printf '%s\n' "$report" >&2
    exit 1
fi
exit 0
