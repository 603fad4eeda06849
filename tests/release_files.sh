#!/usr/bin/env bash
# The files a release ships beside the program: one version, the CMake project's, and one release date in the
# AppStream data's newest release, the manual pages and the Debian changelog; and each file clean under its
# validator.
# Usage: release_files.sh PROJECT_VERSION SOURCE_DIR
set -u
version=${1:?usage: release_files.sh PROJECT_VERSION SOURCE_DIR}
src=${2:?usage: release_files.sh PROJECT_VERSION SOURCE_DIR}
fail() { echo "release files: FAIL: $*" >&2; exit 1; }
for tool in desktop-file-validate appstreamcli mandoc; do
    command -v "$tool" >/dev/null || { echo "release files: skipped, $tool not installed" >&2; exit 77; }
done

metainfo="$src/data/org.zorvane.Zorvane.metainfo.xml"
newest=$(grep -o '<release version="[^"]*" date="[^"]*"' "$metainfo" | head -1)
[ -n "$newest" ] || fail "the metainfo has no release with a version and a date"
release=$(echo "$newest" | cut -d'"' -f2) date=$(echo "$newest" | cut -d'"' -f4)
[ "$release" = "$version" ] || fail "the metainfo's newest release is $release, the project $version"

# A page written at build time is checked in its source form; its lines from the build are plain roff too.
for page in "$src"/data/*.[16] "$src"/data/*.[16].in; do
    th=$(grep -m1 '^\.TH ' "$page")
    [ "$(echo "$th" | awk '{ print $4 }')" = "$date" ] || fail "$(basename "$page") is dated otherwise than $date: $th"
    [[ "$th" == *"\"Zorvane $version\""* ]] || fail "$(basename "$page") is not of Zorvane $version: $th"
    lint=$(mandoc -T lint -W style "$page" 2>&1) || true
    [ -z "$lint" ] || fail "mandoc: $lint"
done

changelog="$src/packaging/debian/changelog"
top=$(head -1 "$changelog")
[[ "$top" == "zorvane ($version) "* ]] || fail "the Debian changelog's newest entry is not $version: $top"
signed=$(grep -m1 '^ -- ' "$changelog" | sed 's/.*>  //')
[ "$(date -u -d "$signed" +%F)" = "$date" ] || fail "the Debian changelog's newest entry is dated $signed, not $date"

desktop-file-validate "$src"/data/*.desktop || fail "desktop-file-validate"
bash "$(dirname "$0")/validate_metainfo.sh" "$metainfo" || fail "appstreamcli validate"
# What a software centre reads: the desktop entry and the metainfo give the same keywords in every language,
# the metainfo names its catalogues' text domain and both programs, and its names and summaries stand in every
# language the desktop entry's do.
desktop="$src/data/org.zorvane.Zorvane.desktop"
for lang in $(sed -n 's/^Keywords\[\([^]]*\)\]=.*/\1/p' "$desktop") ""; do
    if [ -z "$lang" ]; then key='Keywords' attr='<keyword>'; else key="Keywords\\[$lang\\]" attr="<keyword xml:lang=\"$lang\">"; fi
    entry=$(sed -n "s/^$key=//p" "$desktop" | tr ';' '\n' | sed '/^$/d' | sort)
    listed=$(grep -F "$attr" "$metainfo" | sed 's/.*>\(.*\)<\/keyword>/\1/' | sort)
    [ -n "$entry" ] && [ "$entry" = "$listed" ] ||
        fail "keywords${lang:+ in $lang}: the desktop entry has $(echo $entry), the metainfo $(echo $listed)"
    [ -z "$lang" ] && continue
    grep -q "^Comment\[$lang\]=" "$desktop" && grep -q "^GenericName\[$lang\]=" "$desktop" ||
        fail "the desktop entry has no Comment or GenericName in $lang"
    grep -q "<summary xml:lang=\"$lang\">" "$metainfo" && grep -q "<name xml:lang=\"$lang\">" "$metainfo" &&
        grep -q "<p xml:lang=\"$lang\">" "$metainfo" || fail "the metainfo has no name, summary or description in $lang"
done
grep -q '<translation type="gettext">zorvane</translation>' "$metainfo" || fail "the metainfo names no gettext domain"
for program in zorvane zorvane-faces; do
    grep -q "<binary>$program</binary>" "$metainfo" || fail "the metainfo does not provide $program"
done
# Debian 12's compose keeps only developer_name, newer ones read the developer element: both must be there.
grep -q '<developer_name>' "$metainfo" && grep -q '<developer id=' "$metainfo" ||
    fail "the metainfo lacks one of the two developer forms"
echo "release files: version $version of $date throughout, every file valid"
