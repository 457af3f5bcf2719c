#!/usr/bin/env bash
# A man page's section lists the options the command's --help lists: an option in one and not
# the other fails the test, naming it.
# usage: man-page-test.sh MAN_SOURCE SECTION PROGRAM [COMMAND]
set -euo pipefail
source=$1
section=$2
shift 2

# The options a --help lists, one a line: "  -h, --help ..." gives -h and --help.
help_options() {
  "$@" --help | sed -n 's/^  \(-[-a-z]*\)\(, \(-[-a-z]*\)\)\{0,1\}.*/\1 \3/p' | tr ' ' '\n' |
    sed '/^$/d' | sort
}

# The options of the section of the man page's source: "*-h*, *--help*" on a line of its own.
man_options() {
  awk -v section="# $section" '/^# /{ inside = ($0 == section) } inside' "$source" |
    sed -n 's/^\*\(-[-a-z]*\)\*\(, \*\(-[-a-z]*\)\*\)\{0,1\}.*/\1 \3/p' | tr ' ' '\n' |
    sed '/^$/d' | sort
}

help=$(help_options "$@")
man=$(man_options)
[ -n "$help" ] || { echo "FAILED: $* --help lists no option"; exit 1; }
only_help=$(comm -23 <(echo "$help") <(echo "$man"))
only_man=$(comm -13 <(echo "$help") <(echo "$man"))
if [ -n "$only_help$only_man" ]; then
  echo "FAILED: the man page's $section and $* --help differ:"
  [ -z "$only_help" ] || echo "  in --help only:" $only_help
  [ -z "$only_man" ] || echo "  in the man page only:" $only_man
  exit 1
fi
echo "ok: the man page's $section lists the options of $* --help:" $help
