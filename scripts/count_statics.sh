#!/bin/sh
# Counts the program's mutable statics: objects in .data, .bss (and their
# thread-local forms) of the program's object files, per top-level folder.
# Guard variables of function-local statics are left out (their static is
# counted), and so are what the compiler and the sanitizers add; an object
# the optimiser split into parts (name.0, name.1) counts once.
#
# Usage: scripts/count_statics.sh BUILD_DIR [-q | --check]
# Prints "folder/file.cpp symbol" lines (not with -q), then the totals per
# folder and the total. --check prints only the totals and fails when
# decode/ or dispatch/ keep any or the total passes 30.
set -eu
build=${1:?usage: count_statics.sh BUILD_DIR [-q | --check]}
mode=${2:-}
command -v objdump >/dev/null || { echo "count_statics: objdump not found, skipped" >&2; exit 77; }
list=$(mktemp)
trap 'rm -f "$list"' EXIT
objects="$build/CMakeFiles"
for dir in "$objects"/marlog_platform.dir "$objects"/marlog_base.dir "$objects"/marlog_decode.dir \
           "$objects"/marlog_dispatch.dir "$objects"/marlog_modes.dir "$objects"/marlog_control.dir \
           "$objects"/marlog.dir; do
  [ -d "$dir" ] || continue
  find "$dir" -name '*.o' | sort | while read -r obj; do
    src=${obj#"$dir"/}
    src=${src%.o}
    case $src in */tests/*) continue ;; esac
    objdump -t "$obj" | awk -v src="$src" '
      $0 ~ / O / {
        sec = ""; for (i = 1; i <= NF; ++i) if ($i == "O") { sec = $(i + 1); break }
        if (sec != ".data" && sec != ".bss" && sec != ".tbss" && sec != ".tdata" &&
            sec !~ /^\.(data|bss|tbss|tdata)\./) next
        if (sec ~ /^\.data\.rel\.ro/) next
        name = $NF
        sub(/\.[0-9]+$/, "", name)  # the parts of one object the optimiser split
        if (name ~ /^_ZGV/ || name ~ /^DW\.ref\./ || name ~ /^_*(asan|ubsan|sancov|odr_asan)/) next
        print src, name
      }'
  done
done | sort -u >"$list"
if [ -z "$mode" ]; then
  while read -r src name; do
    printf '%s %s\n' "$src" "$(printf '%s' "$name" | c++filt)"
  done <"$list"
fi
totals=$(awk '{ split($1, p, "/"); n[p[1]]++; t++ } END {
  for (f in n) printf "%-10s %d\n", f, n[f]; printf "%-10s %d\n", "total", t + 0 }' "$list" | sort)
printf '%s\n' "$totals"
if [ "$mode" = "--check" ]; then
  printf '%s\n' "$totals" | awk '
    ($1 == "decode" || $1 == "dispatch") && $2 > 0 { print "count_statics: " $1 "/ keeps mutable statics"; bad = 1 }
    $1 == "total" && $2 > 30 { print "count_statics: more than 30 mutable statics"; bad = 1 }
    END { exit bad }' >&2
fi
