#!/usr/bin/env bash
# Every option that marlog --help lists is in the manual page, every long
# option also in the bash completion and the README, so a new option cannot
# be left undocumented.
set -u
BUILD=$1
SRC=${MARLOG_SOURCE_DIR:-$(cd "$(dirname "$0")/../.." && pwd)}
help=$("$BUILD/marlog" --help) || { echo "FAIL: marlog --help ended with $?"; exit 1; }
fails=0
shorts=$(printf '%s\n' "$help" | sed -n 's/^ \(-[a-z]*\) .*/\1/p')
longs=$(printf '%s\n' "$help" | sed -n 's/^ \(--[a-z0-9-]*\).*/\1/p')
[ -n "$shorts" ] && [ -n "$longs" ] || { echo "FAIL: no options found in --help"; exit 1; }
for o in $shorts $longs; do
  roff=${o//-/\\-}
  man=$SRC/man/marlog.1
  grep -qxF ".B $roff" "$man" || grep -qF ".BI $roff " "$man" || grep -qF ".BR $roff " "$man" ||
    { echo "FAIL: $o not in man/marlog.1"; fails=$((fails + 1)); }
done
for o in $longs; do
  grep -qw -- "$o" "$SRC/completions/marlog" || { echo "FAIL: $o not in completions/marlog"; fails=$((fails + 1)); }
  grep -q -- "\`$o" "$SRC/README.md" || { echo "FAIL: $o not in README.md"; fails=$((fails + 1)); }
done
echo "checked $(echo $shorts $longs | wc -w) options"
[ $fails -eq 0 ]
