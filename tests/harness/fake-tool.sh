#!/bin/sh
# Stand-in for a tool that needs root or hardware. Installed under the tool's
# name in a folder first on PATH; the folder's parent holds the fixtures:
#
#   cases/<tool>/<nnnn>/match   the arguments, joined by single blanks, as a
#                            shell pattern ("*" matches anything)
#   cases/<tool>/<n>/out     printed on standard output
#   cases/<tool>/<n>/translated  printed in its place unless LC_ALL is "C",
#                            as a tool on a translated desktop prints
#   cases/<tool>/<n>/err     printed on standard error
#   cases/<tool>/<n>/rc      exit code
#
# Cases are tried in the order of their zero-padded numbers; the first
# whose pattern matches wins. Every call is appended to
# calls.log as the tool's name and its arguments, separated by 0x1f.
#
# Tests run these tools by the hundred, so the script keeps to the shell's
# own commands and starts a program only to print a fixture file.
case "$0" in
    */*) bin=${0%/*} ;;
    *) bin=. ;;
esac
name=${0##*/}
root=${bin%/*}
[ "$root" != "$bin" ] || root=$(cd "$bin/.." && pwd)

{
    printf '%s' "$name"
    for a in "$@"; do printf '\037%s' "$a"; done
    printf '\n'
} >> "$root/calls.log"

args="$*"
for case_dir in "$root/cases/$name"/*; do
    [ -f "$case_dir/match" ] || continue
    pattern=
    IFS= read -r pattern < "$case_dir/match" || :
    # shellcheck disable=SC2254
    case "$args" in
        $pattern)
            if [ -f "$case_dir/translated" ] && [ "${LC_ALL-}" != C ]; then
                cat "$case_dir/translated"
            elif [ -s "$case_dir/out" ]; then
                cat "$case_dir/out"
            fi
            [ -s "$case_dir/err" ] && cat "$case_dir/err" >&2
            rc=0
            [ -f "$case_dir/rc" ] && { IFS= read -r rc < "$case_dir/rc" || :; }
            exit "${rc:-0}"
            ;;
    esac
done

echo "fake $name: no fixture for: $args" >&2
exit 127
