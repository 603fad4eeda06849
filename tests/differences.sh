#!/usr/bin/env bash
# The list of deliberate differences against the code: every tag in the project's files (the word DIFFERENCE
# and a name in brackets; Markdown files only tell of them) has its own "## name" section in
# docs/DIFFERENCES.md, every section has its tag somewhere, no section stands twice, and the sections go in
# alphabetical order, so that entries added side by side merge without a clash.
# Usage: differences.sh SOURCE_DIR
set -u
src=${1:?usage: differences.sh SOURCE_DIR}
doc="$src/docs/DIFFERENCES.md"
[ -f "$doc" ] || { echo "differences: FAIL: there is no $doc" >&2; exit 1; }
export LC_ALL=C

# name<TAB>file:line for every tag outside the list itself and the build trees.
found=$(cd "$src" && grep -rnIoE 'DIFFERENCE\([a-z0-9-]+\)' --exclude-dir=.git --exclude-dir='build*' \
    --exclude-dir=docs --exclude='*.md' . | sed -E 's/^\.\/([^:]*:[0-9]+):DIFFERENCE\((.*)\)$/\2\t\1/' | sort)
tags=$(cut -f1 <<<"$found" | sort -u)
sections=$(sed -n 's/^## //p' "$doc")

bad=0
while IFS=$'\t' read -r name where; do
    [ -n "$name" ] || continue
    grep -qxF "$name" <<<"$sections" ||
        { echo "differences: $where: DIFFERENCE($name) has no '## $name' in docs/DIFFERENCES.md" >&2; bad=1; }
done <<<"$found"
while read -r name; do
    [ -n "$name" ] || continue
    grep -qxF "$name" <<<"$tags" ||
        { echo "differences: docs/DIFFERENCES.md: '## $name' has no DIFFERENCE($name) in the code" >&2; bad=1; }
done <<<"$sections"
dup=$(sort <<<"$sections" | uniq -d)
[ -z "$dup" ] || { echo "differences: docs/DIFFERENCES.md: sections that stand twice: $dup" >&2; bad=1; }
[ "$sections" = "$(sort <<<"$sections")" ] ||
    { echo "differences: docs/DIFFERENCES.md: the sections are not in alphabetical order" >&2; bad=1; }
[ "$bad" = 0 ] || exit 1
echo "differences: $(wc -l <<<"$sections") sections, each with its tag in the code"
