# Result lines of the end-to-end scripts: ok NAME, fail NAME DETAILS..., and
# check NAME STATUS DETAILS... (STATUS 0 passes); failures are counted in fails.
fails=0
ok() { echo "ok   $1"; }
fail() { echo "FAIL $1"; shift; for l in "$@"; do echo "     $l"; done; fails=$((fails + 1)); }
check() {
  local name=$1 r=$2
  shift 2
  if [ "$r" = 0 ]; then ok "$name"; else fail "$name" "$@"; fi
}
