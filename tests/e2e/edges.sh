#!/bin/bash
# Failures at the edges end with the right code and a message: input that
# cannot be read, output that cannot be written (a closed pipe quietly),
# option values that are no numbers (before any device is opened).
set -u
BUILD=$1
M=$BUILD/marlog
WORK=$(mktemp -d "${TMPDIR:-/tmp}/marlog-edges.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
fails=0
# The device directory is empty: a device opened by mistake shows as
# "CreateFile" on standard error.
export MARLOG_DEVICE_DIR=$WORK/dev
mkdir -m 700 "$MARLOG_DEVICE_DIR"
check() {  # check NAME WANT-CODE CODE WANT-STDERR-FIRST-LINE STDERR
  if [ "$3" = "$2" ] && [ "$(printf '%s\n' "$5" | head -1)" = "$4" ]; then
    echo "ok   $1"
  else
    echo "FAIL $1: code $3 (want $2)"
    echo "     stderr: $(printf '%s' "$5" | head -3)"
    echo "     wanted first line: $4"
    fails=$((fails + 1))
  fi
}

"$BUILD/compose" -o "$WORK/trace" "$MARLOG_SOURCE_DIR/samples/session/"*.case || exit 1

# Input that cannot be read.
err=$("$M" -i < "$WORK" 2>&1 >/dev/null); code=$?
check "directory on standard input" 1 $code "Marlog: fread(stdin) ==> 5" "$err"
err=$("$M" -i /proc/self/mem 2>&1 >/dev/null); code=$?
check "read error at once" 1 $code "Marlog: fread(/proc/self/mem) ==> 31" "$err"
if [ "$(id -u)" != 0 ]; then
  cp "$WORK/trace" "$WORK/locked"; chmod 000 "$WORK/locked"
  err=$("$M" -i "$WORK/locked" 2>&1 >/dev/null); code=$?
  check "unreadable file" 1 $code "Marlog: fopen($WORK/locked) ==> 5" "$err"
  err=$("$M" -a "$WORK/locked" 2>&1 >/dev/null); code=$?
  check "unreadable dump" 1 $code "Marlog: fopen($WORK/locked) ==> 5" "$err"
else
  echo "skip unreadable files (running as root)"
fi

# A read error part-way (a terminal whose other side has gone): what came
# before is printed, then the error, code 1.
if command -v python3 > /dev/null; then
  out=$(python3 - "$M" "$WORK/trace" <<'PY'
import os, subprocess, sys, tty
marlog, trace = sys.argv[1], sys.argv[2]
data = open(trace, "rb").read()
first = 0  # the whole records of the first 2 KiB
while True:
    n = int.from_bytes(data[first + 8:first + 10], "little")
    size = (n + 23) & ~3
    if first + size > 2048: break
    first += size
master, slave = os.openpty()
tty.setraw(slave)
os.write(master, data[:first])
p = subprocess.Popen([marlog, "-i"], stdin=slave, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
import time; time.sleep(0.5)
os.close(master)
out, err = p.communicate(timeout=10)
lines = out.decode("latin-1").count("\n")
print(p.returncode, lines, err.decode("latin-1").splitlines()[0] if err else "")
PY
)
  set -- $out
  if [ "${1:-}" = 1 ] && [ "${2:-0}" -gt 0 ] && [ "${3:-} ${4:-} ${5:-} ${6:-}" = "Marlog: fread(stdin) ==> 31" ]; then
    echo "ok   read error part-way keeps what came before ($2 lines)"
  else
    echo "FAIL read error part-way: $out"; fails=$((fails + 1))
  fi
fi

# Output that cannot be written.
err=$("$M" -i "$WORK/trace" 2>&1 >/dev/full); code=$?
check "standard output full" 1 $code "Marlog: write error on standard output: No space left on device" "$err"
for i in 1 2 3 4 5 6 7 8; do cat "$WORK/trace"; done > "$WORK/big"
"$M" -i "$WORK/big" 2>"$WORK/err" | head -1 > /dev/null; code=${PIPESTATUS[0]}
check "closed pipe ends quietly" 141 $code "" "$(cat "$WORK/err")"
# Far more packets than a pipe holds, so the reader is gone before the end.
for i in $(seq 1 32); do cat "$WORK/big"; done > "$WORK/huge"
"$M" -i "$WORK/huge" --pcapng - 2>"$WORK/err" | head -c 10 > /dev/null; code=${PIPESTATUS[0]}
check "closed pipe of the pcapng export ends quietly" 141 $code "" "$(cat "$WORK/err")"

# Option values that are no numbers: message, usage text, code 1, and no
# device opened (-wmp would open it).
for args in "-d 2 -m garbage|-m|garbage" "-d x|-d|x" "-proc 1x|-proc|1x" "-s abc|-s|abc" \
            "-t 4k|-t|4k" "-w 1m|-w|1m" "-b two|-b|two" "-wmp -m 0x1g|-m|0x1g"; do
  IFS='|' read -r a opt value <<< "$args"
  # shellcheck disable=SC2086
  err=$("$M" $a 2>&1 >/dev/null); code=$?
  check "bad value: $a" 1 $code "Marlog: invalid number '$value' for option $opt" "$err"
  case $err in
    *CreateFile*) echo "FAIL $a opened the device"; fails=$((fails + 1)) ;;
    *"usage: Marlog  -l"*) ;;
    *) echo "FAIL $a: no usage text"; fails=$((fails + 1)) ;;
  esac
done
# Time windows that mean nothing: refused like bad numbers, before -wmp opens
# the device.
for value in 25-26 9:61 abc 9- 8:5x; do
  err=$("$M" -wmp -i "$WORK/trace" -time "$value" 2>&1 >/dev/null); code=$?
  check "bad window: $value" 1 $code "Marlog: invalid time window '$value' for option -time" "$err"
  case $err in
    *CreateFile*) echo "FAIL -time $value opened the device"; fails=$((fails + 1)) ;;
    *"usage: Marlog  -l"*) ;;
    *) echo "FAIL -time $value: no usage text"; fails=$((fails + 1)) ;;
  esac
done

# Corrupt framing in a file: the hint names the crash-dump scan, and the scan
# does bring back the records after the damage.
"$BUILD/compose" -o "$WORK/damaged" /dev/stdin <<'CASE' || exit 1
rec t=10:00:00.000 | "before the damage"
rec t=10:00:00.001 drv=9 len=2153 | "corrupt"
rec t=10:00:00.002 | "after the damage"
CASE
err=$("$M" -i "$WORK/damaged" 2>&1 >/dev/null); code=$?
check "corrupt framing ends with 1" 1 $code "Marlog: corrupted input, msg_id 9 / size 2176 at byte offset 40" "$err"
want="Marlog: the records after it can be recovered with: marlog -a $WORK/damaged"
[ "$(printf '%s\n' "$err" | sed -n 2p)" = "$want" ] && echo "ok   hint names marlog -a" ||
  { echo "FAIL hint: $err"; fails=$((fails + 1)); }
out=$("$M" -a "$WORK/damaged" 2>/dev/null)
case $out in
  *"after the damage"*) echo "ok   marlog -a recovers the record after the damage" ;;
  *) echo "FAIL marlog -a: $out"; fails=$((fails + 1)) ;;
esac
# A scan that finds nothing says so; standard output stays empty.
head -c 3000 /dev/zero > "$WORK/zeros"
err=$("$M" -a "$WORK/zeros" 2>&1 >"$WORK/out"); code=$?
check "scan without records says so" 0 $code "Marlog: no debug record found in $WORK/zeros" "$err"
[ -s "$WORK/out" ] && { echo "FAIL scan without records printed"; fails=$((fails + 1)); }

err=$("$M" -i "$WORK/trace" -proc 9 2>&1 >/dev/null); code=$?
check "processor out of range ends its line" 0 $code "processor argument out of range, ignored" "$err"

[ $fails = 0 ] || { echo "$fails failed"; exit 1; }
echo "all passed"
