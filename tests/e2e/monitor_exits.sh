#!/usr/bin/env bash
# monitor_exits.sh BUILD_DIR: the line monitor gives the terminal back on
# every way out, and draws the whole table again when the window is resized.
#
# Each way out runs MONITOR_EXIT_RUNS times (default 20), the runs of one way
# side by side in their own tmux sessions (a terminal each):
#   -moni -i:  end of the replay, Control-C, SIGTERM, a corrupt record
#   -moni:     Escape, Control-C, SIGTERM, the stand-in driver going away
# After each run the shell's `stty -a` must show icanon, echo and isig and
# equal what it showed before, the exit code must be the expected one and
# the cursor must show again. Then a replay starts in a 40x8 window that
# grows to 80x12 meanwhile: the final table must be the one a window of that
# size shows from the start (header and clock whole). Skipped without tmux.
set -u
if [ $# -ne 1 ]; then echo "usage: $0 BUILD_DIR" >&2; exit 2; fi
build=$(cd "$1" && pwd)
src=${MARLOG_SOURCE_DIR:-$(cd "$(dirname "$0")/../.." && pwd)}
if ! command -v tmux >/dev/null 2>&1; then
  echo "monitor_exits: tmux is not installed; test skipped"
  exit 77
fi
. "$(dirname "$0")/lib/standin.sh"
RUNS=${MONITOR_EXIT_RUNS:-20}

work=$(mktemp -d "${TMPDIR:-/tmp}/monitor_exits.XXXXXX") || exit 2
sock=marlog-exits-$$
tm() { tmux -L "$sock" -f /dev/null "$@"; }
trap 'tm kill-server >/dev/null 2>&1; standin_stop; rm -rf "$work"' EXIT
fails=0
fail() { echo "FAIL $*"; fails=$((fails + 1)); }

"$build/compose" -o "$work/replay.3" "$src/samples/monitor.case" || exit 2
# A short replay, and one whose fourth record has an impossible length.
cat > "$work/short.case" <<'CASE'
rec t=14:00:00.000 type=wan drv=2 | "Line 0 ==> Dialing '0891234567' - Data - X.75 - 64 kBit/s"
rec t=14:00:00.300 type=wan drv=2 | "Line 0 ==> LINE_CALL_STATE__CONNECTED"
CASE
cat > "$work/corrupt.case" <<'CASE'
rec t=14:00:00.000 type=wan drv=2 | "Line 0 ==> Dialing '0891234567' - Data - X.75 - 64 kBit/s"
rec t=14:00:00.500 type=wan drv=2 | "Line 0 ==> LINE_CALL_STATE__CONNECTED"
rec t=14:00:01.500 type=wan drv=2 | "Line 1 ==> LINE_CALL_STATE__CONNECTED"
rec t=14:00:01.600 type=wan drv=2 len=9000 | "Line 2 ==> LINE_CALL_STATE__CONNECTED"
CASE
"$build/compose" -o "$work/short.3" "$work/short.case" || exit 2
"$build/compose" -o "$work/corrupt.3" "$work/corrupt.case" || exit 2

# The shell of a session records the modes before and after, marlog's pid
# and its exit code.
cat > "$work/run.sh" <<'RUN'
out=$1; shift
stty -a > "$out/before"
sh -c 'echo $$ > "$0/pid"; exec "$@"' "$out" "$@" 2> "$out/err"
echo $? > "$out/rc.tmp"
stty -a > "$out/after"
mv "$out/rc.tmp" "$out/rc"
exec sleep 600
RUN

header_up() { tm capture-pane -p -t "$1" 2>/dev/null | grep -q '^Line   State'; }
wait_for() {  # wait_for TENTHS COMMAND...: true once COMMAND succeeds
  local n=$1; shift
  for _ in $(seq 1 "$n"); do "$@" && return 0; sleep 0.1; done
  return 1
}

# way NAME EXPECTED-CODES ACTION MARLOG-ARGS...: RUNS sessions side by side;
# ACTION ends each of them (none, escape, ctrlc, term, lost).
way() {
  local name=$1 codes=$2 action=$3; shift 3
  local i s out bad=0 start=$SECONDS
  for i in $(seq 1 "$RUNS"); do
    s=$name-$i out=$work/$s
    mkdir "$out"
    tm new-session -d -s "$s" -x 80 -y 12 \
      "env TZ=UTC MARLOG_DEVICE_DIR=${MARLOG_DEVICE_DIR:-} bash $work/run.sh $out $build/marlog $*" ||
      { fail "$name: cannot start tmux"; return; }
  done
  # A way out by a key or a signal comes once the table is up; the others
  # end by themselves, perhaps before anyone looks.
  [ "$action" = none ] || for i in $(seq 1 "$RUNS"); do
    s=$name-$i
    wait_for 100 header_up "$s" || { fail "$name run $i: the monitor did not draw its table"; continue; }
  done
  for i in $(seq 1 "$RUNS"); do
    s=$name-$i out=$work/$s
    case $action in
      escape) tm send-keys -t "$s" Escape ;;
      ctrlc) tm send-keys -t "$s" C-c ;;
      term) kill -TERM "$(cat "$out/pid")" ;;
    esac
  done
  [ "$action" = lost ] && standin_stop
  for i in $(seq 1 "$RUNS"); do
    s=$name-$i out=$work/$s
    if ! wait_for 150 test -e "$out/rc"; then
      fail "$name run $i: marlog did not end"; bad=$((bad + 1)); continue
    fi
    local rc mode
    rc=$(cat "$out/rc")
    mode=$(tr -s ' ;\n' '\n\n\n' < "$out/after" | grep -xE -- '-?(icanon|echo|isig)' | sort | tr '\n' ' ')
    if ! [[ " $codes " == *" $rc "* ]]; then
      fail "$name run $i: exit code $rc, expected one of $codes; stderr: $(head -c 300 "$out/err")"
      bad=$((bad + 1))
    elif [ "$mode" != "echo icanon isig " ] || ! cmp -s "$out/before" "$out/after"; then
      fail "$name run $i: terminal left as: $mode"
      diff "$out/before" "$out/after" | head -6
      bad=$((bad + 1))
    elif [ "$(tm display-message -p -t "$s" '#{cursor_flag} #{wrap_flag}')" != "1 1" ]; then
      fail "$name run $i: cursor or wrapping not restored"
      bad=$((bad + 1))
    fi
    tm kill-session -t "$s" 2>/dev/null
  done
  echo "$([ $bad = 0 ] && echo "ok  " || echo "FAIL") $name: $((RUNS - bad)) of $RUNS runs gave the terminal back ($((SECONDS - start)) s)"
}

way replay-end "0" none -moni -i "$work/short.3"
way replay-ctrlc "2" ctrlc -moni -i "$work/replay.3"
way replay-term "15" term -moni -i "$work/replay.3"
way replay-error "1" none -moni -i "$work/corrupt.3"
standin_start "$build" --replay "$work/replay.3" --loop || exit 1
trap 'tm kill-server >/dev/null 2>&1; standin_stop; rm -rf "$work"' EXIT  # standin_start set its own
way live-escape "0" escape -moni
way live-ctrlc "0 2" ctrlc -moni
way live-term "15" term -moni
way live-lost "1" lost -moni
standin_stop

# Resize: the replay starts in a small window that grows while it runs.
cat > "$work/expected" <<'SCREEN'
Line   State   Connected-Address Proto Speed Charge User/Cause          14:00:17
  0     Idle                                      5
  1   Connect  0301234567        V.120 64 k         securid-7                 OK
  2    Reject  0401112223        X.75  64 k
  3     Idle
  4     Dial   0221555000        V.34  28800
  5     Dial   110               Voice 64 k
  6     Idle                                  123456
  7
SCREEN
mkdir "$work/resize"
tm new-session -d -s resize -x 40 -y 8 "env TZ=UTC bash $work/run.sh $work/resize $build/marlog -moni -i $work/replay.3"
wait_for 100 header_up resize || fail "resize: the monitor did not draw its table"
sleep 1
tm resize-window -t resize -x 80 -y 12
capture() { tm capture-pane -p -t resize | sed -e 's/[[:space:]]*$//' | sed -e :a -e '/^\n*$/{$d;N;ba' -e '}'; }
matched=0
: > "$work/screen"
for _ in $(seq 1 300); do
  capture > "$work/now"
  if cmp -s "$work/now" "$work/expected"; then matched=1; break; fi
  [ -s "$work/now" ] && cp "$work/now" "$work/screen"  # the last table shown
  [ -e "$work/resize/rc" ] && break
  sleep 0.1
done
if [ $matched = 1 ]; then
  echo "ok   resize: the whole table is drawn at the new size"
else
  fail "resize: the table after growing the window differs:"
  diff "$work/expected" "$work/screen"
fi

[ $fails -eq 0 ] && echo "monitor_exits: every way out gave the terminal back"
[ $fails -eq 0 ]
