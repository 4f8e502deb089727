#!/usr/bin/env bash
# cmake --install puts a link to marlog into Wireshark's extcap folder
# (MARLOG_EXTCAP_DIR of the build), inside a staged (DESTDIR) and a private
# (--prefix) tree alike, and the link starts the installed program (the
# package's link: tests/install/package.sh).
set -u
BUILD=$1
WORK=$(mktemp -d "${TMPDIR:-/tmp}/marlog-extcap-install.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
dir=$(sed -n 's/^MARLOG_EXTCAP_DIR:[A-Z]*=//p' "$BUILD/CMakeCache.txt")
[ -n "$dir" ] || { echo "FAIL: MARLOG_EXTCAP_DIR not in the cache"; exit 1; }
fails=0

check_link() {  # check_link LABEL ROOT
  local link
  case $dir in
    /*) link=$WORK/dest$dir/marlog ;;
    *) link=$2/$dir/marlog ;;
  esac
  if [ ! -L "$link" ]; then
    echo "FAIL $1: no link $link"; fails=$((fails + 1)); return
  fi
  if ! [ "$(readlink -f "$link")" = "$(readlink -f "$2/bin/marlog")" ]; then
    echo "FAIL $1: $link points to $(readlink "$link")"; fails=$((fails + 1)); return
  fi
  local out
  out=$("$link" --extcap-interfaces | sed -n 2p)
  [ "$out" = "interface {value=marlog}{display=ISDN maintenance driver (marlog)}" ] ||
    { echo "FAIL $1: the link answered '$out'"; fails=$((fails + 1)); }
  echo "checked $1: $link"
}

DESTDIR=$WORK/dest cmake --install "$BUILD" --prefix /usr > "$WORK/log1" || { cat "$WORK/log1"; exit 1; }
check_link "DESTDIR" "$WORK/dest/usr"
cmake --install "$BUILD" --prefix "$WORK/opt" > "$WORK/log2" || { cat "$WORK/log2"; exit 1; }
check_link "--prefix" "$WORK/opt"
[ $fails -eq 0 ]
