#!/bin/bash
# Lines about the driver: a copy threshold above the driver's buffer size is
# lowered with a line; the maintenance driver going away during a capture is
# reported with its code and a line that says what happened, exit code 1.
set -u
BUILD=$1
. "$(dirname "$0")/lib/standin.sh"
fails=0
ERR=$(mktemp "${TMPDIR:-/tmp}/marlog-gone.XXXXXX")
trap 'standin_stop; rm -f "$ERR"' EXIT

standin_start "$BUILD" --bufsize-reply 65536 || exit 1
"$BUILD/marlog" -t 100000 >/dev/null 2>"$ERR"
code=$?
want="Marlog: copy threshold lowered to the driver's buffer size, 65536 bytes"
if [ "$(head -1 "$ERR")" = "$want" ]; then
  echo "ok   copy threshold lowered with a line (code $code)"
else
  echo "FAIL copy threshold: code $code, stderr:"
  cat "$ERR"
  fails=1
fi
"$BUILD/marlog" -t 65536 >/dev/null 2>"$ERR"
if grep -q "copy threshold" "$ERR"; then
  echo "FAIL copy threshold within the buffer size got a line"
  fails=1
fi

standin_start "$BUILD" || exit 1
"$BUILD/marlog" -p -s 100 </dev/null >/dev/null 2>"$ERR" &
CAP=$!
sleep 0.5
standin_stop
for _ in $(seq 1 50); do kill -0 "$CAP" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$CAP" 2>/dev/null; then
  echo "FAIL capture still running after the driver went away"
  kill "$CAP"
  exit 1
fi
wait "$CAP"
code=$?
want=$'Marlog: GetOverlappedResult() ==> 109\nMarlog: the maintenance driver closed the connection'
if [ "$code" = 1 ] && [ "$(cat "$ERR")" = "$want" ]; then
  echo "ok   driver gone: code 1, both lines"
else
  echo "FAIL driver gone: code $code (want 1), stderr:"
  cat "$ERR"
  fails=1
fi
[ $fails = 0 ] || exit 1
echo "all passed"
