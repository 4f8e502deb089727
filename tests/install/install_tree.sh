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
      share/doc/marlog/README.md share/doc/marlog/copyright share/doc/marlog/examples/sample.trace; do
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

# The manual page's example: the installed stand-in replays the installed
# sample, and the installed marlog lists its drivers.
root=$WORK/dest/usr/local
dev=$WORK/dev
mkdir -m 700 "$dev"
"$root/bin/qvmaint" --dir "$dev" --pidfile "$dev.pid" \
  --replay "$root/share/doc/marlog/examples/sample.trace" 2> "$WORK/qvmaint.log" &
qv=$!
for _ in $(seq 1 100); do [ -s "$dev.pid" ] && break; sleep 0.05; done
list=$(MARLOG_DEVICE_DIR=$dev "$root/bin/marlog" -l 2>&1)
kill "$qv" 2> /dev/null
wait "$qv" 2> /dev/null
if grep -q 'QVWAN: stand-in driver' <<< "$list"; then
  echo "checked the example: qvmaint --replay .../examples/sample.trace, marlog -l"
else
  echo "FAIL example: marlog -l against the replayed sample printed:"
  echo "$list"
  cat "$WORK/qvmaint.log"
  fails=$((fails + 1))
fi
cmake --install "$BUILD" --prefix "$WORK/opt" > "$WORK/log2" || { cat "$WORK/log2"; exit 1; }
check_tree "--prefix" "$WORK/opt"
[ $fails -eq 0 ]
