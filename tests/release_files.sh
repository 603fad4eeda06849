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
echo "release files: version $version of $date throughout, every file valid"
