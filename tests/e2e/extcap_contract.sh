#!/bin/bash
# The extcap contract without Wireshark: each question's answer lines match
# the grammar, the listing opens nothing (no driver running), a capture
# without a driver or with a bad argument ends with 1 and one line on
# standard error, and --duration / --count end a capture or a reading.
set -u
BUILD=$1
. "$(dirname "$0")/lib/standin.sh"
. "$(dirname "$0")/lib/checks.sh"
M=$BUILD/marlog
WORK=$(mktemp -d "${TMPDIR:-/tmp}/marlog-extcap.XXXXXX")
cleanup() { standin_stop; rm -rf "$WORK"; }
trap cleanup EXIT
# No driver anywhere: an empty private device directory.
mkdir -m 700 "$WORK/nodrv"
export MARLOG_DEVICE_DIR=$WORK/nodrv
SAMPLE=$BUILD/samples/sample.trace

# matches FILE REGEX...: every line of FILE matches one of the expressions,
# and each expression matches at least one line.
matches() {
  local file=$1 line re hit
  shift
  while IFS= read -r line; do
    hit=1
    for re in "$@"; do [[ $line =~ $re ]] && hit=0 && break; done
    [ $hit = 0 ] || { echo "unexpected line: $line"; return 1; }
  done <"$file"
  for re in "$@"; do
    grep -qE "$re" "$file" || { echo "no line matches: $re"; return 1; }
  done
}

"$M" --extcap-interfaces --extcap-version=4.0.17 >"$WORK/if.out" 2>"$WORK/if.err"
code=$?
out=$(matches "$WORK/if.out" '^extcap \{version=[0-9.]+\}\{help=[^}]+\}$' \
  '^interface \{value=marlog\}\{display=ISDN maintenance driver \(marlog\)\}$' \
  '^control \{number=0\}\{type=string\}\{display=Remark\}(\{[a-z]+=[^}]*\})*$' \
  '^control \{number=1\}\{type=button\}\{display=[^}]+\}(\{[a-z]+=[^}]*\})*$')
check "--extcap-interfaces lines, no driver running, exit 0" "$([ $code = 0 ] && [ -z "$out" ] && [ ! -s "$WORK/if.err" ] && echo 0 || echo 1)" \
  "code $code" "$out" "$(cat "$WORK/if.err")"

"$M" --extcap-interface marlog --extcap-dlts >"$WORK/dlt.out" 2>&1
code=$?
out=$(matches "$WORK/dlt.out" '^dlt \{number=252\}\{name=[A-Z0-9_]+\}\{display=[^}]+\}$')
check "--extcap-dlts" "$([ $code = 0 ] && [ -z "$out" ] && echo 0 || echo 1)" "code $code" "$out"

"$M" --extcap-interface marlog --extcap-config >"$WORK/cfg.out" 2>&1
code=$?
out=$(matches "$WORK/cfg.out" \
  '^arg \{number=0\}\{call=--extcap-driver\}\{display=[^}]+\}\{tooltip=[^}]+\}\{type=selector\}' \
  '^arg \{number=1\}\{call=-s\}.*\{type=unsigned\}\{range=100,60000\}\{default=2000\}' \
  '^arg \{number=2\}\{call=-b\}.*\{type=unsigned\}\{range=0,7\}\{default=0\}' \
  '^arg \{number=3\}\{call=--pcapng-kinds\}.*\{type=multicheck\}' \
  '^arg \{number=4\}\{call=--device-dir\}.*\{type=string\}' \
  '^value \{arg=0\}\{value=(all|wmp|capi|[0-9]+)\}\{display=[^}]+\}\{default=(true|false)\}$' \
  '^value \{arg=3\}\{value=(lapd|signalling|ppp|bchannel)\}\{display=[^}]+\}\{default=true\}\{enabled=true\}$')
check "--extcap-config" "$([ $code = 0 ] && [ -z "$out" ] && echo 0 || echo 1)" "code $code" "$out"

"$M" --extcap-interface other --extcap-config >"$WORK/other.out" 2>"$WORK/other.err"
code=$?
check "another interface: 1, one line" "$([ $code = 1 ] && [ "$(wc -l <"$WORK/other.err")" = 1 ] && [ ! -s "$WORK/other.out" ] && echo 0 || echo 1)" \
  "code $code" "$(cat "$WORK/other.err")"

# Errors of a capture: exit 1 and exactly one line, which Wireshark shows.
one_line_error() {  # one_line_error NAME REGEX ARGS...
  local name=$1 re=$2
  shift 2
  "$M" --capture --extcap-interface marlog --fifo "$WORK/never.pcapng" "$@" >"$WORK/e.out" 2>"$WORK/e.err" </dev/null
  local code=$?
  check "$name" "$([ $code = 1 ] && [ "$(wc -l <"$WORK/e.err")" = 1 ] && grep -qE "$re" "$WORK/e.err" &&
    [ ! -s "$WORK/e.out" ] && [ ! -e "$WORK/never.pcapng" ] && echo 0 || echo 1)" \
    "code $code" "$(cat "$WORK/e.err" "$WORK/e.out")"
}
one_line_error "capture, no driver listening" '^Marlog: CreateFile\(.*\) ==> 2: '
one_line_error "capture, bad -s" "^Marlog: invalid number 'x' for option -s$" -s x
one_line_error "capture, bad kind" "^Marlog: invalid kind 'q931' for option --pcapng-kinds" --pcapng-kinds q931
one_line_error "capture, bad driver" "^Marlog: invalid driver 'qvwan'" --extcap-driver qvwan
one_line_error "capture, capture filter" "^Marlog: capture filters are not supported" --extcap-capture-filter "port 80"

# --count on a file: exactly N records, exit 0.
"$M" -i "$SAMPLE" --count 10 >"$WORK/count.out" 2>"$WORK/count.err"
code=$?
n=$(grep -cE '^( [0-9]|[0-9]{2}):[0-9]{2}:[0-9]{2}\.[0-9]{3} ' "$WORK/count.out")
full=$("$M" -i "$SAMPLE" | head -c 100000 | grep -cE '^( [0-9]|[0-9]{2}):[0-9]{2}:[0-9]{2}\.[0-9]{3} ')
check "--count 10 prints 10 records" "$([ $code = 0 ] && [ "$n" = 10 ] && [ "$full" -gt 10 ] && echo 0 || echo 1)" \
  "code $code, $n records" "$(cat "$WORK/count.err")"
"$M" -i "$SAMPLE" --count 10 -d 2 >"$WORK/count2.out"
n=$(grep -cE '^( [0-9]|[0-9]{2}):[0-9]{2}:[0-9]{2}\.[0-9]{3} ([0-7] )?[A-Z] +2 ' "$WORK/count2.out")
all=$(grep -cE '^( [0-9]|[0-9]{2}):[0-9]{2}:[0-9]{2}\.[0-9]{3} ' "$WORK/count2.out")
check "--count counts records that passed the filters" "$([ "$n" = 10 ] && [ "$all" = 10 ] && echo 0 || echo 1)" "$n of $all"

# Usage of the limits.
"$M" -i "$SAMPLE" --duration 2 >/dev/null 2>"$WORK/d.err"
code=$?
check "--duration needs -p" "$([ $code = 1 ] && grep -q '^Marlog: --duration needs -p$' "$WORK/d.err" && echo 0 || echo 1)" "code $code"
"$M" -l --count 3 >/dev/null 2>"$WORK/c.err"
code=$?
check "--count needs -i, -a or -p" "$([ $code = 1 ] && grep -q '^Marlog: --count needs' "$WORK/c.err" && echo 0 || echo 1)" "code $code"

# A live capture ends by itself: --duration 2 after 2 to 3 s, --count 10
# after 10 records; both exit 0 and leave whole raw records.
standin_start "$BUILD" --replay "$SAMPLE" --loop || exit 1
start=$(date +%s%N)
"$M" -p -s 100 --duration 2 -o "$WORK/dur" </dev/null >"$WORK/dur.out" 2>"$WORK/dur.err"
code=$?
ms=$((($(date +%s%N) - start) / 1000000))
"$M" -i "$WORK/dur.3" >"$WORK/dur.txt" 2>"$WORK/dur.txt.err"
check "--duration 2 ends a capture in 2 to 3 s with 0" "$([ $code = 0 ] && [ $ms -ge 2000 ] && [ $ms -lt 3000 ] &&
  [ ! -s "$WORK/dur.txt.err" ] && [ -s "$WORK/dur.txt" ] && echo 0 || echo 1)" "code $code after $ms ms" \
  "$(cat "$WORK/dur.err" "$WORK/dur.txt.err")"
timeout 20 "$M" -p -s 100 --count 10 </dev/null >"$WORK/pc.out" 2>"$WORK/pc.err"
code=$?
n=$(grep -cE '^( [0-9]|[0-9]{2}):[0-9]{2}:[0-9]{2}\.[0-9]{3} ' "$WORK/pc.out")
check "-p --count 10 prints 10 records and ends with 0" "$([ $code = 0 ] && [ "$n" = 10 ] && echo 0 || echo 1)" \
  "code $code, $n records" "$(cat "$WORK/pc.err")"
# Wireshark may end a capture before it reads the FIFO: SIGTERM still ends
# it with 0.
mkfifo "$WORK/unread"
"$M" --capture --extcap-interface marlog --fifo "$WORK/unread" </dev/null >/dev/null 2>"$WORK/unread.err" &
pid=$!
sleep 1
kill -TERM $pid
for i in $(seq 1 50); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
if kill -0 $pid 2>/dev/null; then
  kill -KILL $pid
  fail "SIGTERM before the FIFO is read" "still running 5 s after SIGTERM"
else
  wait $pid
  code=$?
  check "SIGTERM before the FIFO is read ends with 0" "$([ $code = 0 ] && [ ! -s "$WORK/unread.err" ] && echo 0 || echo 1)" \
    "code $code" "$(cat "$WORK/unread.err")"
fi

# --device-dir (the capture's socket-directory option) wins over the
# environment, for -wmp's lookup too.
MARLOG_DEVICE_DIR=$WORK/nodrv "$M" --device-dir "$STANDIN_DIR" -wmp -l >"$WORK/dd.out" 2>"$WORK/dd.err"
code=$?
check "--device-dir finds the driver" "$([ $code = 0 ] && grep -q 'QVWAN' "$WORK/dd.out" && echo 0 || echo 1)" \
  "code $code" "$(cat "$WORK/dd.err")"
standin_stop

[ $fails = 0 ] && echo "all passed" || echo "$fails failed"
exit $((fails > 0))
