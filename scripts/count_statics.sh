#!/bin/sh
# Counts the program's mutable statics: objects in .data, .bss (and their
# thread-local forms) of the program's object files, per top-level folder.
# Guard variables of function-local statics are left out (their static is
# counted), and so are the unwinder references the compiler adds. Usage: scripts/count_statics.sh BUILD_DIR [-q]
# Prints "folder/file.cpp symbol" lines, then per-folder totals and the total.
set -eu
build=${1:?usage: count_statics.sh BUILD_DIR [-q]}
quiet=${2:-}
command -v objdump >/dev/null || { echo "count_statics: objdump not found" >&2; exit 2; }
list=$(mktemp)
trap 'rm -f "$list"' EXIT
for dir in "$build"/CMakeFiles/marlog_*.dir "$build"/CMakeFiles/marlog.dir; do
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
        if (name ~ /^_ZGV/ || name ~ /^DW\.ref\./) next
        print src, name
      }'
  done
done | sort -u >"$list"
if [ "$quiet" != "-q" ]; then
  while read -r src name; do
    printf '%s %s\n' "$src" "$(printf '%s' "$name" | c++filt)"
  done <"$list"
fi
awk '{ split($1, p, "/"); n[p[1]]++; t++ } END {
  for (f in n) printf "%-10s %d\n", f, n[f]; printf "%-10s %d\n", "total", t + 0 }' "$list" | sort
