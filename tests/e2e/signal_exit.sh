#!/bin/bash
# A signal during a continuous capture ends it with the signal's code
# (SIGINT 2, SIGTERM 15), however far the capture has got: the clean-up that
# closes the device must never let a failing request replace that code.
# Each signal is sent 50 times, at staggered moments after the start.
set -u
BUILD=$1
. "$(dirname "$0")/lib/standin.sh"
M=$BUILD/marlog
RUNS=${SIGNAL_RUNS:-50}
standin_start "$BUILD" --load 20000 --loop || exit 1
fails=0
# Waits until the program has blocked SIGINT and SIGTERM (its first step);
# a signal before that ends the process by the default action instead.
started() {
  local i mask
  for i in $(seq 1 200); do
    mask=$(awk '/^SigBlk:/ { print $2 }' "/proc/$1/status" 2>/dev/null)
    [ -n "$mask" ] && (( (0x$mask & 0x4002) == 0x4002 )) && return 0
    sleep 0.01
  done
}
for sig in TERM INT; do
  want=15
  [ "$sig" = INT ] && want=2
  declare -A seen=()
  pids=()
  # Ten captures at a time, each signalled after 0..90 ms of capture.
  for ((i = 0; i < RUNS; i += 10)); do
    pids=()
    for ((k = 0; k < 10 && i + k < RUNS; ++k)); do
      "$M" -p -s 100 </dev/null >/dev/null 2>&1 &
      pids+=($!)
    done
    for ((k = 0; k < ${#pids[@]}; ++k)); do
      started "${pids[$k]}"
      sleep "0.0$k"
      kill -s "$sig" "${pids[$k]}"
    done
    for p in "${pids[@]}"; do
      wait "$p"
      code=$?
      seen[$code]=$((${seen[$code]:-0} + 1))
    done
  done
  summary=
  for c in "${!seen[@]}"; do summary+=" code $c: ${seen[$c]}"; done
  if [ "${seen[$want]:-0}" = "$RUNS" ]; then
    echo "ok   SIG$sig ends every capture with $want"
  else
    echo "FAIL SIG$sig ends with $want in ${seen[$want]:-0} of $RUNS runs:$summary"
    fails=$((fails + 1))
  fi
  unset seen
done
exit $fails
