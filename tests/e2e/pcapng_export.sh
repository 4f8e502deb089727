#!/bin/bash
# pcapng export end to end: a live capture of the stand-in driver replaying
# the sample, written into a FIFO that tshark reads as it happens, with the
# text printed beside it; "-" for standard output; raw output (-o) and the
# export side by side; a crash dump; write errors. Exit 77 without tshark.
set -u
BUILD=$1
if ! command -v tshark >/dev/null; then
  echo "SKIP: tshark is not installed (Debian package tshark; scripts/setup.sh installs it)"
  exit 77
fi
. "$(dirname "$0")/lib/standin.sh"
M=$BUILD/marlog
WORK=$(mktemp -d "${TMPDIR:-/tmp}/marlog-pcapng.XXXXXX")
CAP= READER=
cleanup() {
  [ -n "$CAP" ] && kill "$CAP" 2>/dev/null && wait "$CAP" 2>/dev/null
  [ -n "$READER" ] && kill "$READER" 2>/dev/null && wait "$READER" 2>/dev/null
  standin_stop
  rm -rf "$WORK"
}
trap cleanup EXIT
. "$(dirname "$0")/lib/checks.sh"
wait_lines() {  # wait_lines COUNT TENTHS FILE
  local i
  for i in $(seq 1 "$2"); do
    [ "$(wc -l <"$3" 2>/dev/null || echo 0)" -ge "$1" ] && return 0
    sleep 0.1
  done
  return 1
}
stop_capture() {
  "$M" -stop
  wait "$CAP"
  local code=$?
  CAP=
  return $code
}
# Packets as "interface kind-of-record direction": the stand-in numbers and
# stamps replayed records afresh, so sequence numbers and times are left out.
FIELDS=(-T fields -e frame.interface_id -e frame.p2p_dir -e frame.len -e frame.protocols)
summary() { tshark -r "$1" "${FIELDS[@]}" 2>/dev/null; }

SAMPLE=$BUILD/samples/sample.trace
"$M" -i "$SAMPLE" --pcapng "$WORK/file.pcapng" >"$WORK/file.txt" 2>"$WORK/file.err"
check "export from a file" $? "$(cat "$WORK/file.err")"
summary "$WORK/file.pcapng" >"$WORK/file.sum"
want=$(wc -l <"$WORK/file.sum")
check "the sample gives packets" "$([ "$want" -gt 0 ] && echo 0 || echo 1)"
grep -q '^Marlog: pcapng .*: 8 D-channel, 12 signalling, 23 WAN PPP, 3 B-channel PPP packets' "$WORK/file.err"
check "summary line counts the kinds" $? "$(cat "$WORK/file.err")"

# Live: tshark reads the FIFO while the capture runs; text goes on stdout.
standin_start "$BUILD" --replay "$SAMPLE" --fast || exit 1
mkfifo "$WORK/live"
tshark -l -i "$WORK/live" "${FIELDS[@]}" >"$WORK/live.sum" 2>"$WORK/live.tshark" &
READER=$!
"$M" -p -s 200 --pcapng "$WORK/live" </dev/null >"$WORK/live.txt" 2>"$WORK/live.err" &
CAP=$!
wait_lines "$want" 100 "$WORK/live.sum"
check "packets arrive while the capture runs" $? "$(wc -l <"$WORK/live.sum") of $want" \
  "$(cat "$WORK/live.err" "$WORK/live.tshark")"
stop_capture
code=$?
check "-stop ends the capture with 0" "$([ $code = 0 ] && echo 0 || echo 1)" "code $code"
wait "$READER"
READER=
diff -q "$WORK/live.sum" "$WORK/file.sum" >/dev/null
check "live packets equal the file export" $? "$(diff "$WORK/live.sum" "$WORK/file.sum" | head -5)"
[ "$(grep -c 'SIG-[XR]' "$WORK/live.txt")" = "$(grep -c 'SIG-[XR]' "$WORK/file.txt")" ]
check "text printed beside the export" $? "$(head -3 "$WORK/live.txt")"

# "-": the pcapng stream on standard output, no text.
standin_start "$BUILD" --replay "$SAMPLE" --fast || exit 1
"$M" -p -s 200 --pcapng - </dev/null 2>"$WORK/dash.err" | tshark -l -r - "${FIELDS[@]}" >"$WORK/dash.sum" 2>/dev/null &
READER=$!
sleep 2
"$M" -stop
wait "$READER"
READER=
diff -q "$WORK/dash.sum" "$WORK/file.sum" >/dev/null
check "standard output carries the pcapng stream" $? "$(diff "$WORK/dash.sum" "$WORK/file.sum" | head -5)" \
  "$(cat "$WORK/dash.err")"

# Raw output and export side by side: the raw file interprets as the sample,
# the export holds the same packets.
standin_start "$BUILD" --replay "$SAMPLE" --fast || exit 1
"$M" -p -s 200 -o "$WORK/raw" --pcapng "$WORK/raw.pcapng" </dev/null >"$WORK/raw.txt" 2>"$WORK/raw.err" &
CAP=$!
for i in $(seq 1 100); do
  [ "$(summary "$WORK/raw.pcapng" | wc -l)" -ge "$want" ] && break
  sleep 0.1
done
stop_capture
summary "$WORK/raw.pcapng" | diff -q - "$WORK/file.sum" >/dev/null
check "export beside raw output" $? "$(summary "$WORK/raw.pcapng" | diff - "$WORK/file.sum" | head -5)" \
  "$(cat "$WORK/raw.err")"
"$M" -i "$WORK/raw.3" --pcapng "$WORK/raw3.pcapng" >/dev/null 2>&1
summary "$WORK/raw3.pcapng" | diff -q - "$WORK/file.sum" >/dev/null
check "raw file still holds every record" $?
standin_stop

# A crash dump: the recovered records are exported, also beside -o.
cat >"$WORK/dump.case" <<'CASE'
raw | fill:64:00
rec t=10:00:02.000 seq=2 drv=1 class=5 type=bin | u8:4 u8:0 le16:3 02 01 73
raw | fill:100:EE
rec t=10:00:01.000 seq=1 drv=1 class=5 type=bin | u8:3 u8:0 le16:3 00 81 7f
rec t=10:00:03.000 seq=3 drv=3 class=2 type=bin | ff 03 c0 21 05 04 00 04
raw | fill:40:FF
CASE
"$BUILD/compose" -o "$WORK/dump.bin" "$WORK/dump.case"
for o in "" "-o $WORK/dumpraw"; do
  # shellcheck disable=SC2086
  "$M" -a "$WORK/dump.bin" $o --pcapng "$WORK/dump.pcapng" >/dev/null 2>"$WORK/dump.err"
  got=$(tshark -r "$WORK/dump.pcapng" -T fields -e frame.comment 2>/dev/null | tr '\n' ';')
  [ "$got" = "driver 1, sequence 1, xlog code 3;driver 1, sequence 2, xlog code 4;driver 3, sequence 3, WAN binary record;" ]
  check "crash dump export ${o:+with -o}" $? "$got" "$(cat "$WORK/dump.err")"
done

# Write errors: a full disk ends the run with code 1 and a diagnostic; a
# reader that goes away ends it quietly with 141, as the text output does.
"$M" -i "$SAMPLE" --pcapng /dev/full >/dev/null 2>"$WORK/full.err"
code=$?
[ $code = 1 ] && grep -q '^Marlog: write(/dev/full) ==> 112$' "$WORK/full.err"
check "full disk: code 1 and diagnostic" $? "code $code" "$(cat "$WORK/full.err")"
"$BUILD/gen_trace" --mix "$SAMPLE" "$WORK/big.trace" --size 8M >/dev/null
( "$M" -i "$WORK/big.trace" --pcapng - 2>"$WORK/pipe.err"; echo $? >"$WORK/pipe.code" ) | head -c 100 >/dev/null
code=$(cat "$WORK/pipe.code")
[ "$code" = 141 ] && [ ! -s "$WORK/pipe.err" ]
check "reader gone: quietly 141" $? "code $code" "$(cat "$WORK/pipe.err")"

# Usage: the option needs a file and a run mode that reads records.
"$M" -i "$SAMPLE" --pcapng >/dev/null 2>"$WORK/use.err"
code=$?
[ $code = 1 ] && grep -q "^Marlog: option '--pcapng' requires an argument$" "$WORK/use.err" && grep -q '^usage:' "$WORK/use.err"
check "--pcapng without a file" $? "code $code" "$(head -2 "$WORK/use.err")"
"$M" -l --pcapng "$WORK/x.pcapng" >/dev/null 2>"$WORK/mode.err"
code=$?
[ $code = 1 ] && [ ! -e "$WORK/x.pcapng" ]
check "--pcapng with -l alone" $? "code $code" "$(cat "$WORK/mode.err")"

[ $fails = 0 ] && echo "all passed" || echo "$fails failed"
exit $((fails > 0))
