# Sourced by the command-line tests: whether a program's output stream is what a row expects.
# check FILE PATTERN: true when the file is empty and the pattern too, or the file is one line matching the
# pattern (an extended regular expression) wholly; "MANY:" before a pattern lets the first line match it and
# any more lines follow (a usage text).
check() {
    local file=$1 pattern=$2
    if [ -z "$pattern" ]; then
        [ ! -s "$file" ]
    elif [[ "$pattern" == MANY:* ]]; then
        head -1 "$file" | grep -Eqx -- "${pattern#MANY:}"
    else
        [ "$(wc -l <"$file")" = 1 ] && grep -Eqx -- "$pattern" "$file"
    fi
}
