#!/bin/bash
# Soak run: captures under steady load for MINUTES and checks that nothing
# was lost and that memory stays flat.
#
#   bench/soak.sh BUILD MINUTES
#
# Two stand-in drivers carry the same steady load: the sample trace replayed
# in a loop (signalling, PPP, CAPI, adapter frames), its records re-timed 50 ms
# apart so that every kind of record has come within the first minute, plus
# SOAK_RATE synthetic WAN texts per second (default 2000). Against them run,
# at the same time:
#   ring:  marlog -p -o WORK/ring -w SOAK_WRAP_KB --pcapng WORK/ring.pcapng
#   text:  marlog -p --pcapng WORK/text.pcapng > WORK/text
# (a raw output file takes the place of the text, so the text needs its own
# capture; each stand-in serves one client, so each sees every record).
# The stand-ins report a buffer of SOAK_REPLY_BYTES (default 32768, the
# smallest marlog takes), so every copy reply fills its request block from
# the first seconds on: a block's pages are touched as replies grow, and with
# larger blocks a reply bigger than any before (a scheduling delay) would
# show as growth of the resident memory that is no leak. Every 10 s the
# resident memory (VmRSS of /proc/PID/status, with its anonymous part) of both
# captures is sampled. At the end:
#   - the ring's generations (ring.0 .. ring.3), read oldest first, hold
#     whole records with no sequence number missing (build/rawseq);
#   - the text holds every synthetic record from the first to the last,
#     none missing, and the captures printed no diagnostic;
#   - both pcapng files read to their end in tshark (skipped without it);
#   - no capture's VmRSS after the first minute exceeds its value at the
#     first minute's end.
# Prints the figures and exits 0 when every check passes. SOAK_KEEP=1 keeps
# the work directory.
set -u
BUILD=$(cd "${1:?usage: soak.sh BUILD MINUTES}" && pwd)
MINUTES=${2:?usage: soak.sh BUILD MINUTES}
case $MINUTES in '' | *[!0-9]*) echo "soak: MINUTES must be a whole number" >&2; exit 2 ;; esac
[ "$MINUTES" -ge 2 ] || { echo "soak: at least 2 minutes (the first is the warm-up)" >&2; exit 2; }
RATE=${SOAK_RATE:-2000}
WRAP=${SOAK_WRAP_KB:-4096}
REPLY=${SOAK_REPLY_BYTES:-32768}
M=$BUILD/marlog
SAMPLE=$BUILD/samples/sample.trace
for f in "$M" "$BUILD/qvmaint" "$BUILD/rawseq" "$SAMPLE" "$(command -v python3)"; do
  [ -e "$f" ] || { echo "soak: $f is missing (build first)" >&2; exit 2; }
done
WORK=$(mktemp -d "${TMPDIR:-/tmp}/marlog-soak.XXXXXX") || exit 2
PIDS=()
cleanup() {
  for p in "${PIDS[@]}"; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
  [ "${SOAK_KEEP:-0}" = 1 ] && echo "soak: work directory kept: $WORK" || rm -rf "$WORK"
}
trap cleanup EXIT

# The sample with the time stamps of its current-form records 50 ms apart:
# a loop of it takes about 35 s at the recorded pace.
python3 - "$SAMPLE" "$WORK/sample.3" <<'PY' || exit 2
import struct, sys
data = bytearray(open(sys.argv[1], 'rb').read())
off, n, base = 0, 0, 134000000000000000  # a file time in 2025
while off + 20 <= len(data):
    if struct.unpack_from('<H', data, off + 10)[0] == 0xFFFF:
        length = (struct.unpack_from('<H', data, off + 8)[0] + 23) & ~3
        t = base + n * 500000
        struct.pack_into('<II', data, off, t & 0xFFFFFFFF, t >> 32)
    else:
        length = (struct.unpack_from('<I', data, off + 8)[0] + 27) & ~3
    off += length
    n += 1
open(sys.argv[2], 'wb').write(data)
PY

# start_standin NAME: a stand-in on WORK/NAME.dev; sets STANDIN_PID.
start_standin() {
  local dir=$WORK/$1.dev
  mkdir -m 700 "$dir"
  "$BUILD/qvmaint" --dir "$dir" --pidfile "$dir.pid" --buffer 16777216 --bufsize-reply "$REPLY" \
    --replay "$WORK/sample.3" --loop --load "$RATE" 2>"$WORK/$1.qvmaint.log" &
  STANDIN_PID=$!
  PIDS+=("$STANDIN_PID")
  for _ in $(seq 1 100); do
    [ -s "$dir.pid" ] && return 0
    sleep 0.05
  done
  echo "soak: the stand-in $1 did not come up" >&2
  cat "$WORK/$1.qvmaint.log" >&2
  exit 1
}

# VmRSS, and its anonymous (heap, stacks) and file-backed (program text) parts.
rss_kb() { awk '/^(VmRSS|RssAnon|RssFile):/ {printf "%s ", $2}' "/proc/$1/status" 2>/dev/null || echo "0 0 0"; }
cpu_s() { awk -v hz="$(getconf CLK_TCK)" '{printf "%.1f", ($14 + $15) / hz}' "/proc/$1/stat" 2>/dev/null || echo 0; }

start_standin ring
QV_RING=$STANDIN_PID
start_standin text
QV_TEXT=$STANDIN_PID

MARLOG_DEVICE_DIR=$WORK/ring.dev "$M" -p -o "$WORK/ring" -w "$WRAP" --pcapng "$WORK/ring.pcapng" \
  </dev/null >"$WORK/ring.out" 2>"$WORK/ring.err" &
CAP_RING=$!
PIDS+=("$CAP_RING")
MARLOG_DEVICE_DIR=$WORK/text.dev "$M" -p --pcapng "$WORK/text.pcapng" \
  </dev/null >"$WORK/text" 2>"$WORK/text.err" &
CAP_TEXT=$!
PIDS+=("$CAP_TEXT")

echo "soak: $MINUTES min, load: sample trace (50 ms apart) looped + $RATE texts/s, ring -w $WRAP KB, replies of $REPLY bytes, work $WORK"
printf '%-6s %-17s %-17s %-9s %-9s\n' "t_s" "ring_kB rss/anon" "text_kB rss/anon" "ring_cpu" "text_cpu"
samples=$((MINUTES * 6))
: > "$WORK/rss"
for i in $(seq 1 "$samples"); do
  sleep 10
  for p in "$CAP_RING" "$CAP_TEXT"; do
    kill -0 "$p" 2>/dev/null || { echo "soak: a capture ended early" >&2; cat "$WORK"/*.err >&2; exit 1; }
  done
  read -r r ra rf < <(rss_kb "$CAP_RING")
  read -r t ta tf < <(rss_kb "$CAP_TEXT")
  echo "$((i * 10)) $r $t $ra $ta $rf $tf" >> "$WORK/rss"
  printf '%-6s %-17s %-17s %-9s %-9s\n' "$((i * 10))" "$r/$ra" "$t/$ta" "$(cpu_s "$CAP_RING")" "$(cpu_s "$CAP_TEXT")"
done
qv_cpu="$(cpu_s "$QV_RING") s and $(cpu_s "$QV_TEXT") s"

MARLOG_DEVICE_DIR=$WORK/ring.dev "$M" -stop &
MARLOG_DEVICE_DIR=$WORK/text.dev "$M" -stop &
wait "$CAP_RING"; rc_ring=$?
wait "$CAP_TEXT"; rc_text=$?
kill "$QV_RING" "$QV_TEXT" 2>/dev/null
wait "$QV_RING" "$QV_TEXT" 2>/dev/null
PIDS=()

fails=0
check() {  # check NAME OK(0/1) DETAIL
  if [ "$2" = 1 ]; then echo "ok   $1: $3"; else echo "FAIL $1: $3"; fails=$((fails + 1)); fi
}
check "captures ended" "$([ "$rc_ring$rc_text" = 00 ] && echo 1)" "exit codes $rc_ring and $rc_text"

ring_files=()
for g in 0 1 2 3; do [ -e "$WORK/ring.$g" ] && ring_files+=("$WORK/ring.$g"); done
seq_line=$("$BUILD/rawseq" "${ring_files[@]}"); seq_rc=$?
check "ring sequence" "$([ $seq_rc = 0 ] && echo 1)" "${#ring_files[@]} generations: $seq_line"

read -r text_n text_first text_last text_gaps < <(
  grep -ao 'load record [0-9]*' "$WORK/text" |
    awk '{n = $3 + 0; if (c && n != last + 1) g++; if (!c) f = n; last = n; c++}
         END {printf "%d %d %d %d\n", c, f, last, g}')
check "text sequence" "$([ "$text_n" -gt 0 ] && [ "$text_gaps" = 0 ] && [ "$text_first" = 1 ] && echo 1)" \
  "$text_n synthetic records, $text_first to $text_last, $text_gaps gaps, $(wc -l < "$WORK/text") lines"
diag=$(cat "$WORK/ring.err" "$WORK/text.err" | grep -v '^Marlog: pcapng .* records not exported$' | head -5)
check "no diagnostics" "$([ -z "$diag" ] && echo 1)" "${diag:-none}"

if command -v tshark >/dev/null 2>&1; then
  for f in ring text; do
    # tshark's warning about running as root is no complaint about the file.
    packets=$(tshark -r "$WORK/$f.pcapng" 2>&1 >"$WORK/$f.packets" | grep -v 'Running as user "root"' > "$WORK/$f.tshark"
              wc -l < "$WORK/$f.packets")
    check "$f pcapng read to its end" "$([ ! -s "$WORK/$f.tshark" ] && [ "$packets" -gt 0 ] && echo 1)" \
      "$packets packets, $(stat -c %s "$WORK/$f.pcapng") bytes$([ -s "$WORK/$f.tshark" ] && echo ", tshark: $(head -c 300 "$WORK/$f.tshark")")"
  done
else
  echo "skip pcapng: tshark is not installed"
fi

# Resident memory: the value at 60 s against everything after it.
read -r base_r base_t max_r max_t < <(awk '$1 == 60 {br = $2; bt = $3}
  $1 > 60 {if ($2 > mr) mr = $2; if ($3 > mt) mt = $3}
  END {printf "%d %d %d %d\n", br, bt, mr, mt}' "$WORK/rss")
check "ring capture memory flat" "$([ "$max_r" -le "$base_r" ] && echo 1)" "VmRSS $base_r kB at 60 s, at most $max_r kB after"
check "text capture memory flat" "$([ "$max_t" -le "$base_t" ] && echo 1)" "VmRSS $base_t kB at 60 s, at most $max_t kB after"
echo "stand-ins' CPU time: $qv_cpu; ring $(du -ck "${ring_files[@]}" | tail -1 | cut -f1) kB, text $(du -k "$WORK/text" | cut -f1) kB"
[ "$fails" = 0 ] && echo "soak: passed" || echo "soak: $fails check(s) FAILED"
[ "$fails" = 0 ]
