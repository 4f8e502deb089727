#!/usr/bin/env bash
# The manual pages of the build render without a single groff warning, and
# configuring left no @VARIABLE@ in them.
set -u
BUILD=$1
command -v groff > /dev/null || { echo "SKIP: groff is not installed"; exit 77; }
fails=0 pages=0
for page in "$BUILD"/man/*.1 "$BUILD"/man/*.5; do
  [ -f "$page" ] || continue
  pages=$((pages + 1))
  out=$(LC_ALL=C.UTF-8 groff -man -ww -z "$page" 2>&1)
  if [ $? -ne 0 ] || [ -n "$out" ]; then
    echo "FAIL $page:"; echo "$out"; fails=$((fails + 1))
  fi
  if grep -n '@[A-Za-z_]*@' "$page"; then
    echo "FAIL $page: unconfigured variable"; fails=$((fails + 1))
  fi
done
[ $pages -ge 3 ] || { echo "FAIL: expected the manual pages of marlog, qvmaint and marlog-json in $BUILD/man"; exit 1; }
echo "$pages pages, $fails failures"
[ $fails -eq 0 ]
