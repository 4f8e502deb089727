#!/bin/bash
# JSON lines end to end: every line of the sample's output is one valid JSON
# object with an RFC 3339 time; the text beside the JSON is unchanged and the
# text arrays hold the text's lines; a live capture into a pipe delivers its
# lines while it runs; raw output and crash dumps; write errors and usage.
# Exit 77 without jq.
set -u
BUILD=$1
if ! command -v jq >/dev/null; then
  echo "SKIP: jq is not installed (Debian package jq; scripts/setup.sh installs it)"
  exit 77
fi
. "$(dirname "$0")/lib/standin.sh"
M=$BUILD/marlog
WORK=$(mktemp -d "${TMPDIR:-/tmp}/marlog-json.XXXXXX")
CAP=
cleanup() {
  [ -n "$CAP" ] && kill "$CAP" 2>/dev/null && wait "$CAP" 2>/dev/null
  standin_stop
  rm -rf "$WORK"
}
trap cleanup EXIT
. "$(dirname "$0")/lib/checks.sh"
SAMPLE=$BUILD/samples/sample.trace

for q in "" "-q"; do
  # shellcheck disable=SC2086
  "$M" -i "$SAMPLE" $q >"$WORK/text$q" 2>&1
  # shellcheck disable=SC2086
  "$M" -i "$SAMPLE" $q --json "$WORK/lines$q.jsonl" >"$WORK/beside$q" 2>&1
  cmp -s "$WORK/text$q" "$WORK/beside$q"
  check "text beside the JSON unchanged ${q}" $? "$(diff "$WORK/text$q" "$WORK/beside$q" | head -5)"
  bad=0 n=0
  while IFS= read -r line; do
    n=$((n + 1))
    printf '%s\n' "$line" | jq -e 'type == "object"' >/dev/null 2>&1 || { bad=$n; break; }
  done <"$WORK/lines$q.jsonl"
  detail=
  [ "$bad" != 0 ] && detail="line $bad: $(sed -n "${bad}p" "$WORK/lines$q.jsonl" | head -c 200)"
  check "every line is one JSON object (jq -e) ${q}" "$bad" "$detail"
  # Every text line but the pause marks is in exactly one object, in order.
  jq -r '(.notes // [])[], .text[]' "$WORK/lines$q.jsonl" >"$WORK/joined$q"
  grep -vx -- '--' "$WORK/text$q" | cmp -s - "$WORK/joined$q"
  check "text arrays hold the text's lines ${q}" $? "$(grep -vx -- '--' "$WORK/text$q" | diff - "$WORK/joined$q" | head -5)"
done
n=$(wc -l <"$WORK/lines.jsonl")
[ "$n" -gt 100 ] && [ "$(jq -s length "$WORK/lines.jsonl")" = "$n" ]
check "one object per line" $? "$n lines"
bad=$(jq -r 'select(.ts != null) | .ts' "$WORK/lines.jsonl" |
  grep -cvE '^[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}\.[0-9]{3}Z$')
check "ts is RFC 3339 UTC with milliseconds" "$bad" "$bad stamps differ"
differ=$(jq 'select(.ts != null) | (.epoch_ms / 1000 | floor | strftime("%Y-%m-%dT%H:%M:%S"))
  + "." + ("00" + (.epoch_ms % 1000 | tostring))[-3:] + "Z" == .ts' "$WORK/lines.jsonl" | grep -c false)
check "epoch_ms is the same instant as ts" "$differ" "$differ differ"
kinds=$(jq -r .kind "$WORK/lines.jsonl" | sort -u | tr '\n' ' ')
[ "$kinds" = "adapter bchannel capi flags ppp text wan " ]
check "the sample's kinds" $? "$kinds"
types=$(jq -r '.events[].type' "$WORK/lines-q.jsonl" | sort -u | tr '\n' ' ')
[ "$types" = "adapter capi ppp q931 wan " ]
check "the sample's event types" $? "$types"

# Live: the lines arrive in a pipe while the capture runs, no text beside.
want=$(jq -r .kind "$WORK/lines.jsonl" | tr '\n' ' ')
standin_start "$BUILD" --replay "$SAMPLE" --fast || exit 1
"$M" -p -s 200 --json - </dev/null 2>"$WORK/live.err" >"$WORK/live.jsonl" &
CAP=$!
for i in $(seq 1 100); do
  [ "$(wc -l <"$WORK/live.jsonl")" -ge "$n" ] && break
  sleep 0.1
done
got=$(wc -l <"$WORK/live.jsonl")
check "lines arrive while the capture runs" "$([ "$got" -ge "$n" ] && echo 0 || echo 1)" "$got of $n" \
  "$(cat "$WORK/live.err")"
"$M" -stop
wait "$CAP"
code=$?
CAP=
check "-stop ends the capture with 0" "$code" "code $code"
[ "$(jq -r .kind "$WORK/live.jsonl" | tr '\n' ' ')" = "$want" ] && jq -e . "$WORK/live.jsonl" >/dev/null
check "live lines are the sample's records" $? "$(head -c 300 "$WORK/live.jsonl")"

# Raw output and JSON side by side: the records are decoded for the JSON.
standin_start "$BUILD" --replay "$SAMPLE" --fast || exit 1
"$M" -p -s 200 -o "$WORK/raw" --json "$WORK/raw.jsonl" </dev/null >/dev/null 2>"$WORK/raw.err" &
CAP=$!
for i in $(seq 1 100); do
  [ "$(wc -l <"$WORK/raw.jsonl")" -ge "$n" ] && break
  sleep 0.1
done
"$M" -stop
wait "$CAP"
CAP=
standin_stop
[ "$(jq -r .kind "$WORK/raw.jsonl" | tr '\n' ' ')" = "$want" ]
check "JSON beside raw output" $? "$(wc -l <"$WORK/raw.jsonl") lines" "$(cat "$WORK/raw.err")"

# A crash dump: the recovered records, in sequence order.
cat >"$WORK/dump.case" <<'CASE'
raw | fill:64:00
rec t=10:00:02.000 seq=2 drv=1 class=5 type=bin | u8:4 u8:0 le16:3 02 01 73
raw | fill:100:EE
rec t=10:00:01.000 seq=1 drv=1 class=5 type=bin | u8:3 u8:0 le16:3 00 81 7f
rec t=10:00:03.000 seq=3 drv=3 class=2 type=bin | ff 03 c0 21 05 04 00 04
raw | fill:40:FF
CASE
"$BUILD/compose" -o "$WORK/dump.bin" "$WORK/dump.case"
got=$("$M" -a "$WORK/dump.bin" --json - 2>"$WORK/dump.err" | jq -r '"\(.seq) \(.kind) \(.events | map(.name // .code_name) | join(","))"' | tr '\n' ';')
[ "$got" = "1 adapter d_sent;2 adapter d_received;3 ppp Terminate-Request;" ]
check "crash dump as JSON" $? "$got" "$(cat "$WORK/dump.err")"

# Write errors end the run with code 1 and a diagnostic; the file keeps whole lines.
"$M" -i "$SAMPLE" --json /dev/full >/dev/null 2>"$WORK/full.err"
code=$?
[ $code = 1 ] && grep -q '^Marlog: write(/dev/full) ==> 112$' "$WORK/full.err"
check "full disk: code 1 and diagnostic" $? "code $code" "$(cat "$WORK/full.err")"
"$BUILD/gen_trace" --mix "$SAMPLE" "$WORK/big.trace" --size 8M >/dev/null
( "$M" -i "$WORK/big.trace" --json - 2>"$WORK/pipe.err"; echo $? >"$WORK/pipe.code" ) | head -c 100 >/dev/null
code=$(cat "$WORK/pipe.code")
[ "$code" = 1 ] && grep -q '^Marlog: write(-) ==> 109$' "$WORK/pipe.err"
check "reader gone: code 1 and diagnostic" $? "code $code" "$(cat "$WORK/pipe.err")"

# Usage: a run mode that reads records, one user of standard output.
"$M" -l --json "$WORK/x.jsonl" >/dev/null 2>"$WORK/mode.err"
code=$?
[ $code = 1 ] && [ ! -e "$WORK/x.jsonl" ] && grep -q '^Marlog: --json needs -i, -a or -p' "$WORK/mode.err"
check "--json with -l alone" $? "code $code" "$(cat "$WORK/mode.err")"
"$M" -i "$SAMPLE" --json - --pcapng - >"$WORK/both.out" 2>"$WORK/both.err"
code=$?
[ $code = 1 ] && [ ! -s "$WORK/both.out" ] && grep -q 'cannot both write to standard output' "$WORK/both.err"
check "--json - with --pcapng -" $? "code $code" "$(cat "$WORK/both.err")"

[ $fails = 0 ] && echo "all passed" || echo "$fails failed"
exit $((fails > 0))
