#!/bin/bash
# The stand-in idles: with one marlog -p polling at the default period and
# no records to deliver, it uses under 2 % of a core, measured over 10 s from
# its /proc/PID/stat (user + system time). A waiting copy whose period ran
# out on an empty buffer must not make it poll without sleeping.
set -u
BUILD=$1
. "$(dirname "$0")/lib/standin.sh"
SECONDS_MEASURED=${QVMAINT_IDLE_SECONDS:-10}
LIMIT_PERCENT=2
TICK=$(getconf CLK_TCK)
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

standin_start "$BUILD" || exit 1
"$BUILD/marlog" -p </dev/null >/dev/null 2>"$STANDIN_DIR.err" &
CAP=$!
trap 'kill "$CAP" 2>/dev/null; wait "$CAP" 2>/dev/null; standin_stop' EXIT
sleep 3  # past the first flush periods
kill -0 "$CAP" 2>/dev/null || { echo "FAIL marlog -p ended:"; cat "$STANDIN_DIR.err"; exit 1; }
q0=$(ticks "$STANDIN_PID") m0=$(ticks "$CAP") t0=$(date +%s.%N)
sleep "$SECONDS_MEASURED"
q1=$(ticks "$STANDIN_PID") m1=$(ticks "$CAP") t1=$(date +%s.%N)
read -r qv mar < <(awk -v q=$((q1 - q0)) -v m=$((m1 - m0)) -v hz="$TICK" -v a="$t0" -v b="$t1" \
  'BEGIN {printf "%.2f %.2f\n", 100 * q / hz / (b - a), 100 * m / hz / (b - a)}')
echo "over ${SECONDS_MEASURED} s: qvmaint ${qv} % of a core, marlog -p ${mar} %"
if awk -v v="$qv" -v l="$LIMIT_PERCENT" 'BEGIN {exit !(v < l)}'; then
  echo "ok   qvmaint idles"
else
  echo "FAIL qvmaint uses ${qv} % of a core with no load (limit ${LIMIT_PERCENT} %)"
  exit 1
fi
