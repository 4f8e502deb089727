#!/usr/bin/env bash
# cmake --install with DESTDIR and with --prefix puts the programs, manual
# pages, completions and README where a Linux system looks for them, and the
# installed marlog runs.
set -u
BUILD=$1
WORK=$(mktemp -d "${TMPDIR:-/tmp}/marlog-install.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$BUILD/CMakeCache.txt")
fails=0

check_tree() {  # check_tree LABEL ROOT
  local f
  for f in bin/marlog bin/qvmaint share/man/man1/marlog.1 share/man/man1/qvmaint.1 share/man/man5/marlog-json.5 \
      share/bash-completion/completions/marlog share/bash-completion/completions/qvmaint \
      share/doc/marlog/README.md; do
    if [ ! -e "$2/$f" ] && [ ! -e "$2/$f.gz" ]; then
      echo "FAIL $1: $f missing"; fails=$((fails + 1))
    fi
  done
  # Only what a user runs goes into bin/.
  local extra
  extra=$(ls "$2/bin" 2> /dev/null | grep -vxE 'marlog|qvmaint')
  [ -z "$extra" ] || { echo "FAIL $1: unexpected programs in bin: $extra"; fails=$((fails + 1)); }
  local out
  out=$("$2/bin/marlog" --version)
  if ! [[ $out =~ ^marlog\ $version(\ \(git\ [0-9a-f]+\))?$ ]]; then
    echo "FAIL $1: installed marlog --version printed '$out'"; fails=$((fails + 1))
  fi
  # The manual pages carry the version.
  local man=$2/share/man/man1/marlog.1
  [ -e "$man.gz" ] && man=$man.gz
  if ! zcat -f "$man" | grep -q "marlog $version"; then
    echo "FAIL $1: marlog.1 lacks the version $version"; fails=$((fails + 1))
  fi
  echo "checked $1"
}

DESTDIR=$WORK/dest cmake --install "$BUILD" --prefix /usr/local > "$WORK/log1" || { cat "$WORK/log1"; exit 1; }
check_tree "DESTDIR" "$WORK/dest/usr/local"
cmake --install "$BUILD" --prefix "$WORK/opt" > "$WORK/log2" || { cat "$WORK/log2"; exit 1; }
check_tree "--prefix" "$WORK/opt"
[ $fails -eq 0 ]
