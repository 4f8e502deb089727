#!/bin/bash
# marlog as Wireshark's capture interface, driven by tshark 4.0: the
# interface listed by tshark -D, a live capture of the stand-in replaying the
# sample whose fields agree with the file export of the sample, nothing left
# running or pending afterwards; SIGTERM mid-capture leaves a pcapng read to
# its end; the toolbar's remark arrives as a remark record; --pcapng-kinds
# signalling counts each Q.931 message once. Exit 77 without tshark.
set -u
BUILD=$(cd "$1" && pwd)
if ! command -v tshark >/dev/null; then
  echo "SKIP: tshark is not installed (Debian package tshark; scripts/setup.sh installs it)"
  exit 77
fi
. "$(dirname "$0")/lib/standin.sh"
. "$(dirname "$0")/lib/checks.sh"
M=$BUILD/marlog
SAMPLE=$BUILD/samples/sample.trace
WORK=$(mktemp -d "${TMPDIR:-/tmp}/marlog-extcap.XXXXXX")
CAP= READER=
cleanup() {
  [ -n "$CAP" ] && kill "$CAP" 2>/dev/null && wait "$CAP" 2>/dev/null
  [ -n "$READER" ] && kill "$READER" 2>/dev/null && wait "$READER" 2>/dev/null
  standin_stop
  rm -rf "$WORK"
}
trap cleanup EXIT
FIELDS=(-T fields -e frame.interface_name -e lapd.sapi -e q931.message_type -e ppp.protocol)

# marlog in a private personal extcap folder (tshark run as root reads
# $XDG_CONFIG_HOME/wireshark/extcap; WIRESHARK_EXTCAP_DIR is ignored for root).
export XDG_CONFIG_HOME=$WORK/config
mkdir -p "$XDG_CONFIG_HOME/wireshark/extcap"
LINK=$XDG_CONFIG_HOME/wireshark/extcap/marlog
ln -s "$M" "$LINK"

tshark -D >"$WORK/D.out" 2>"$WORK/D.err"
grep -qE '^[0-9]+\. marlog \(ISDN maintenance driver \(marlog\)\)$' "$WORK/D.out"
check "tshark -D lists the interface" $? "$(cat "$WORK/D.out" "$WORK/D.err" | tail -5)"

# What the file export of the sample shows, field by field.
"$M" -i "$SAMPLE" --pcapng "$WORK/file.pcapng" >/dev/null 2>&1
tshark -r "$WORK/file.pcapng" "${FIELDS[@]}" >"$WORK/file.fields" 2>/dev/null

standin_start "$BUILD" --replay "$SAMPLE" --fast || exit 1
timeout 60 tshark -i marlog -a duration:5 "${FIELDS[@]}" >"$WORK/live.fields" 2>"$WORK/live.err"
code=$?
check "tshark -i marlog -a duration:5 ends with 0" "$code" "code $code" "$(tail -3 "$WORK/live.err")"
diff -q "$WORK/live.fields" "$WORK/file.fields" >/dev/null
check "live packets' fields agree with the file export" $? "$(diff "$WORK/live.fields" "$WORK/file.fields" | head -5)"
echo "     packets per interface:" $(cut -f1 "$WORK/live.fields" | sort | uniq -c | tr '\n' ';')
for kind in D-channel signalling "WAN PPP" "B-channel PPP"; do
  n=$(cut -f1 "$WORK/live.fields" | grep -cx "$kind")
  check "live capture has $kind packets" "$([ "$n" -gt 0 ] && echo 0 || echo 1)"
done
sleep 0.5
pgrep -f "$LINK" >/dev/null
check "no marlog left after tshark ends" "$([ $? = 1 ] && echo 0 || echo 1)" "$(pgrep -af "$LINK")"
# A copy request still outstanding would take this text before the probe.
"$BUILD/qvprobe" write "probe after the capture" >/dev/null
"$BUILD/qvprobe" copy >"$WORK/probe.out" 2>&1
grep -q "probe after the capture" "$WORK/probe.out"
check "the stand-in holds no request of the capture" $? "$(head -3 "$WORK/probe.out")"
standin_stop

# SIGTERM mid-capture under a steady stream: exit 0, and the pcapng read by
# tshark from the FIFO ends on a whole block.
standin_start "$BUILD" --replay "$SAMPLE" --loop || exit 1
mkfifo "$WORK/fifo"
tshark -r "$WORK/fifo" -T fields -e frame.number >"$WORK/term.fields" 2>"$WORK/term.err" &
READER=$!
"$M" --capture --extcap-interface marlog --fifo "$WORK/fifo" -s 100 2>"$WORK/cap.err" &
CAP=$!
sleep 3
kill -TERM "$CAP"
wait "$CAP"
code=$?
CAP=
wait "$READER"
rcode=$?
READER=
n=$(wc -l <"$WORK/term.fields")
check "SIGTERM mid-capture: 0, nothing on stderr" "$([ $code = 0 ] && [ ! -s "$WORK/cap.err" ] && echo 0 || echo 1)" \
  "code $code" "$(cat "$WORK/cap.err")"
check "the pcapng reads to its end without error" "$([ $rcode = 0 ] && [ "$n" -gt 0 ] &&
  ! grep -qiE 'cut short|damaged|corrupt|error' "$WORK/term.err" && echo 0 || echo 1)" \
  "tshark code $rcode, $n packets" "$(cat "$WORK/term.err")"
standin_stop

# The toolbar's remark, through control pipes driven by hand: the text and
# then the button (Wireshark's control messages), inserted as a remark record
# that the raw output (-o) keeps.
standin_start "$BUILD" || exit 1
mkfifo "$WORK/fifo2" "$WORK/ctl-in" "$WORK/ctl-out"
tshark -r "$WORK/fifo2" -T fields -e frame.number >/dev/null 2>&1 &
READER=$!
"$M" --capture --extcap-interface marlog --fifo "$WORK/fifo2" --extcap-control-in "$WORK/ctl-in" \
  --extcap-control-out "$WORK/ctl-out" -s 100 -o "$WORK/remark" 2>"$WORK/rem.err" &
CAP=$!
exec 7<>"$WORK/ctl-out"  # the toolbar's side reads what marlog says
text="call 2 dropped here"
{
  printf 'T\x00\x00\x02\x00\x00'                                 # Initialized
  printf "T\\x00\\x00\\x$(printf %02x $((${#text} + 2)))\\x00\\x01%s" "$text"  # Set, control 0
  printf 'T\x00\x00\x02\x01\x01'                                 # Set, control 1: the button
} >"$WORK/ctl-in"
got=
for i in $(seq 1 50); do
  if IFS= read -r -t 0.1 -u 7 got 2>/dev/null || [ -n "$got" ]; then break; fi
done
# The capture starts copying once tshark has opened the FIFO; the record
# reaches the raw file after that.
for i in $(seq 1 100); do
  [ -s "$WORK/remark.3" ] && break
  sleep 0.1
done
kill -TERM "$CAP"
wait "$CAP"
code=$?
CAP=
wait "$READER"
READER=
exec 7>&-
"$M" -i "$WORK/remark.3" >"$WORK/remark.txt" 2>&1
grep -qE "^ ?[0-9:.]+ [A-Z] +0 \*\*\* Wireshark \*\*\* $text\$" "$WORK/remark.txt"
check "the toolbar's remark is a remark record" $? "code $code" "$(cat "$WORK/remark.txt" "$WORK/rem.err" | head -5)"
check "the toolbar hears that the remark went in" "$([[ $got == *"Remark inserted"* ]] && echo 0 || echo 1)" \
  "read: $(printf %q "$got")"
standin_stop

# Each Q.931 message once: the signalling kind alone.
"$M" -i "$SAMPLE" --pcapng "$WORK/sig.pcapng" --pcapng-kinds signalling >/dev/null 2>&1
all=$(tshark -r "$WORK/file.pcapng" -Y q931 2>/dev/null | wc -l)
once=$(tshark -r "$WORK/sig.pcapng" -Y q931 2>/dev/null | wc -l)
byname=$(tshark -r "$WORK/file.pcapng" -Y 'q931 && frame.interface_name == "signalling"' 2>/dev/null | wc -l)
check "--pcapng-kinds signalling: 12 Q.931 messages for 12" "$([ "$once" = 12 ] && [ "$byname" = 12 ] && [ "$all" -gt 12 ] && echo 0 || echo 1)" \
  "kinds: $once, by interface name: $byname, all kinds: $all"

[ $fails = 0 ] && echo "all passed" || echo "$fails failed"
exit $((fails > 0))
