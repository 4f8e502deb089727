#!/bin/bash
# The call ledger of a live capture (-p --calls) against the stand-in driver
# replaying the sample: ended by -stop and by SIGTERM, the ledger's lines are
# those of the interpreted sample, the open call and the summary included.
set -u
BUILD=$1
. "$(dirname "$0")/lib/standin.sh"
M=$BUILD/marlog
WORK=$(mktemp -d "${TMPDIR:-/tmp}/marlog-calls.XXXXXX")
CAP=
cleanup() {
  [ -n "$CAP" ] && kill "$CAP" 2>/dev/null && wait "$CAP" 2>/dev/null
  standin_stop
  rm -rf "$WORK"
}
trap cleanup EXIT
. "$(dirname "$0")/lib/checks.sh"
wait_for() {  # wait_for REGEX TENTHS FILE
  local i
  for i in $(seq 1 "$2"); do
    grep -Eq -- "$1" "$3" 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}
# The driver stamps replayed records afresh: times and spans differ.
strip_times() { sed -E 's/^(CALL|OPEN) [^ ]+ /\1 /; s/(alert|connect|duration) [0-9.]+s/\1 t/g; s/mean time to connect: [0-9.]+s/mean time to connect: t/'; }

"$M" -i "$BUILD/samples/sample.trace" --calls 2>/dev/null | strip_times >"$WORK/want"

for how in stop term; do
  standin_start "$BUILD" --replay "$BUILD/samples/sample.trace" --fast || exit 1
  "$M" -p --calls -s 200 </dev/null >"$WORK/$how.out" 2>"$WORK/$how.err" &
  CAP=$!
  # The sample's one ended call shows once its RELEASE has been captured.
  wait_for '^CALL ' 50 "$WORK/$how.out"
  check "$how: the ended call is written while the capture runs" $? "$(cat "$WORK/$how.out" "$WORK/$how.err")"
  sleep 0.5  # the rest of the replay
  if [ $how = stop ]; then "$M" -stop; else kill -TERM "$CAP"; fi
  wait "$CAP"
  code=$?
  CAP=
  want=0; [ $how = term ] && want=15
  check "$how: exit code $want" "$([ $code = $want ] && echo 0 || echo 1)" "code $code" "$(cat "$WORK/$how.err")"
  strip_times <"$WORK/$how.out" | diff -q - "$WORK/want" >/dev/null
  check "$how: open call and summary as for the interpreted sample" $? \
    "$(strip_times <"$WORK/$how.out" | diff - "$WORK/want" | head -8)"
  standin_stop
done

"$M" -l --calls >/dev/null 2>"$WORK/l.err"
code=$?
check "--calls without -i, -a or -p is refused" "$([ $code = 1 ] && grep -q -- '--calls needs' "$WORK/l.err" && echo 0 || echo 1)" \
  "code $code" "$(cat "$WORK/l.err")"
"$M" -i "$BUILD/samples/sample.trace" --calls --pcapng - >/dev/null 2>"$WORK/p.err"
code=$?
check "--calls beside --pcapng - is refused" "$([ $code = 1 ] && echo 0 || echo 1)" "code $code" "$(cat "$WORK/p.err")"
[ $fails -eq 0 ]
